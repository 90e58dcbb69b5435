/*
 * Finds the rows behind quests, dungeons, raids, rankings, boxes, arenas and login bonuses by
 * scanning the loaded tables. Rewards are stored in groups: a caller takes a group or lot id from
 * one row and asks here for the rows that carry it. Some lookups log a warning on a miss and
 * others stay silent, but none of them stops the caller. The login bonus lookups share one helper
 * and differ only in the range of days they pass to it.
 */
#include "masterdata/MasterDataTables.h"
#include "masterdata/tables/ArenaTables.h"
#include "masterdata/tables/DefenceRaidTables.h"
#include "masterdata/tables/DungeonTables.h"
#include "masterdata/tables/MissionTables.h"
#include "masterdata/tables/QuestTables.h"
#include "masterdata/tables/RaidTables.h"

#include <climits>

namespace quest_lookups
{
MasterDataTables::LoginBonusRewards LoginRewards(const MasterDataTables& tables, int groupId, int firstDay, int lastDay)
{
    // Both ends of the range are included, so the same day at both ends selects exactly that day.
    auto rewards = RowsWhere(tables.LoginBonusRewardGroup(), [&](const auto& row) {
        return row.group_id == groupId && row.day >= firstDay && row.day <= lastDay;
    });
    // The warning names the group alone, but it also appears when the group exists and has no
    // reward in the asked range.
    if (rewards.empty())
        Log::Warning("MasterData MasterDataLoginBonusRewardGroup group_id:{0} is not found.", groupId);
    return rewards;
}
} // namespace quest_lookups

MasterRows<MasterDataEventQuestConditionRow> MasterDataTables::GetEventQuestCondition() const
{
    // This and the next two lookups hand out the whole table unfiltered; checking the conditions
    // is up to the caller.
    return EventQuestCondition();
}

MasterRows<MasterDataDungeonQuestConditionRow> MasterDataTables::GetDungeonQuestCondition() const
{
    return DungeonQuestCondition();
}

MasterRows<MasterDataEventTimeConditionRow> MasterDataTables::GetEventWorldCondition() const
{
    return EventTimeCondition();
}

Shared<MasterDataQuestWorldRow> MasterDataTables::GetQuestWorldByIdentityAndDifficulty(int identity, int difficulty,
                                                                                       bool noWarning) const
{
    // One identity covers a world in all its difficulties, so both values are needed to pick a
    // row.
    auto world = FirstRow(QuestWorld(),
                          [&](const auto& row) { return row.identity_id == identity && row.cource == difficulty; });
    if (!world && !noWarning)
        Log::Warning("MasterData MasterDataQuestWorld identity:{0} difficulty:{1} is not found.", identity, difficulty);
    return world;
}

Shared<MasterDataDungeonRow> MasterDataTables::GetDungeonDataByQuestId(int questId) const
{
    // The table's own warning is switched off because the one below, which names the quest id,
    // takes its place.
    auto floor = DungeonQuestData().GetData(questId, /*noWarning=*/true);
    if (!floor)
        Log::Warning("MasterData MasterDataDungeon quest_id:{0} is not found.", questId);
    return floor;
}

MasterRows<MasterDataQuestRewardGroupRow> MasterDataTables::GetQuestRewardGroup(int groupId) const
{
    // The three reward group lookups work alike but read separate tables, so a group id is only
    // meaningful with the lookup for its own kind of quest.
    auto rewards = RowsWhere(QuestRewardGroup(), [&](const auto& row) { return row.group_id == groupId; });
    if (rewards.empty())
        Log::Warning("MasterData MasterDataQuestRewardGroup group_id:{0} is not found.", groupId);
    return rewards;
}

MasterRows<MasterDataEventQuestRewardGroupRow> MasterDataTables::GetEventQuestRewardGroup(int groupId) const
{
    auto rewards = RowsWhere(EventQuestRewardGroup(), [&](const auto& row) { return row.group_id == groupId; });
    if (rewards.empty())
        Log::Warning("MasterData MasterDataEventQuestRewardGroup group_id:{0} is not found.", groupId);
    return rewards;
}

MasterRows<MasterDataDungeonRewardGroupRow> MasterDataTables::GetDungeonRewardGroup(int groupId) const
{
    auto rewards = RowsWhere(DungeonRewardGroup(), [&](const auto& row) { return row.group_id == groupId; });
    if (rewards.empty())
        Log::Warning("MasterData MasterDataDungeonRewardGroup group_id:{0} is not found.", groupId);
    return rewards;
}

Shared<MasterDataDungeonRewardLotGroupRow> MasterDataTables::GetDungeonRewardLotGroup(int lotId) const
{
    const auto lot = FirstRow(DungeonRewardLotGroup(), [&](const auto& row) { return row.lot_id == lotId; });
    // Never returns null: an unknown lot gives a newly made row with default values. Callers can
    // read its fields directly, but cannot detect a miss by testing the pointer.
    return lot ? lot : New<MasterDataDungeonRewardLotGroupRow>();
}

MasterRows<MasterDataQuestJobRestrictionGroupRow> MasterDataTables::GetQuestJobRestrictionListByJobGroupId(
    int groupId) const
{
    // An id without rows gives an empty list and no warning, as it does for races below.
    return RowsWhere(QuestJobRestrictionGroupList(),
                     [&](const auto& row) { return row.job_restriction_group_id == groupId; });
}

MasterRows<MasterDataQuestRaceRestrictionGroupRow> MasterDataTables::GetQuestRaceRestrictionListByJobGroupId(
    int groupId) const
{
    return RowsWhere(QuestRaceRestrictionGroupList(),
                     [&](const auto& row) { return row.race_restriction_group_id == groupId; });
}

MasterRows<MasterDataRaidPointRewardRow> MasterDataTables::GetRaidPointRewardDatas(
    int raidId, RAID_POINT_REWARD_TYPE rewardType) const
{
    // Personal and global rewards of a raid lie in one table, so the type has to be matched as
    // well as the raid.
    return RowsWhere(RaidPointReward(),
                     [&](const auto& row) { return row.raid_id == raidId && row.RewardType() == rewardType; });
}

MasterRows<MasterDataRankingPointRewardRow> MasterDataTables::GetRankingPointRewardDatas(int vsraidId) const
{
    return RowsWhere(RankingPointReward(), [&](const auto& row) { return row.vsraid_id == vsraidId; });
}

int64_t MasterDataTables::GetRaidInfoMaxPointByWorldId(int worldId) const
{
    const auto info = FirstRow(RaidInfo(), [&](const auto& row) { return row.world_id == worldId; });
    if (!info)
        Log::Warning("MasterData MasterDataRaidInfo world_id:{0} is not found.", worldId);
    // The points are 64-bit; storing the result in an int could cut off large totals. A world
    // without a row gives 0, which a caller must not divide by.
    return info ? info->max_point : 0;
}

int64_t MasterDataTables::GetRankingInfoMaxPointByWorldId(int worldId) const
{
    const auto info = FirstRow(RankingInfo(), [&](const auto& row) { return row.world_id == worldId; });
    if (!info)
        Log::Warning("MasterData MasterDataRankingInfo world_id:{0} is not found.", worldId);
    return info ? info->max_point : 0;
}

Shared<MasterDataDefenceRaidDefenceRaidRow> MasterDataTables::GetDefenceRaidDefenceRaidByWorldId(int worldId) const
{
    // Unlike the two point lookups above, a miss here is silent and gives null.
    return FirstRow(DefenceRaidDefenceRaid(), [&](const auto& row) { return row.world_id == worldId; });
}

MasterRows<MasterDataBoxBoxRow> MasterDataTables::GetBoxBoxByDefenceRaidId(int raidId) const
{
    return RowsWhere(BoxBox(), [&](const auto& row) { return row.defence_raid_id == raidId; });
}

MasterRows<MasterDataBoxBoxLotRow> MasterDataTables::GetBoxBoxLotListByLotId(int lotId) const
{
    // Here lot_id is the key that several rows share, while GetBoxBoxLotById below takes the id of
    // a single row. The two numbers are not interchangeable.
    return RowsWhere(BoxBoxLot(), [&](const auto& row) { return row.lot_id == lotId; });
}

Shared<MasterDataBoxBoxLotRow> MasterDataTables::GetBoxBoxLotById(int id) const
{
    return BoxBoxLotData().GetData(id, /*noWarning=*/true);
}

Shared<MasterDataBoxBoxGroupRow> MasterDataTables::GetBoxBoxGroupByGroupId(int groupId) const
{
    // Takes the first match, so one row per group id is expected.
    return FirstRow(BoxBoxGroup(), [&](const auto& row) { return row.group_id == groupId; });
}

MasterRows<MasterDataArenaRankRow> MasterDataTables::GetArenaRankByRankGroupId(int rankGroupId) const
{
    return RowsWhere(ArenaRank(), [&](const auto& row) { return row.rank_group_id == rankGroupId; });
}

MasterDataTables::LoginBonusRewards MasterDataTables::GetLoginBonusRewardList(int groupId) const
{
    // The widest int range makes the test on the day pass for every row of the group.
    return quest_lookups::LoginRewards(*this, groupId, INT_MIN, INT_MAX);
}

MasterDataTables::LoginBonusRewards MasterDataTables::GetLoginBonusRewardListByDay(int groupId, int day) const
{
    return quest_lookups::LoginRewards(*this, groupId, day, day);
}

MasterDataTables::LoginBonusRewards MasterDataTables::GetLoginBonusRewardLimitedRangeList(int groupId, int day,
                                                                                          int pageLength) const
{
    // Days count from 1 and are cut into pages of pageLength. Day 10 with pages of 7 gives 10 - 9
    // % 7 = 8, so the page runs from day 8 to day 14; day 7 still belongs to the page from 1 to 7.
    // std::max keeps the remainder from dividing by zero. A pageLength of 0 then gives a range
    // that ends before it starts, hence an empty list and a warning.
    const int firstDay = day - (day - 1) % std::max(pageLength, 1);
    return quest_lookups::LoginRewards(*this, groupId, firstDay, firstDay + pageLength - 1);
}
