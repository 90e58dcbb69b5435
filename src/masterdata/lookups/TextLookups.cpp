/*
 * Answers lookups over the master data tables for messages, help, books, links, item exchanges and
 * conversations by comparing columns of their rows. List queries go through RowsWhere, so no match
 * means an empty list, while single-row queries through FirstRow give the first match or an empty
 * Shared. The conversation queries build on each other: the defense raid and raid reward ones
 * start from the rows that GetConversationListById picks by call type, then narrow these by their
 * own columns.
 */
#include "masterdata/MasterDataTables.h"
#include "masterdata/tables/CharacterTables.h"
#include "masterdata/tables/EnemyTables.h"
#include "masterdata/tables/ItemTables.h"
#include "masterdata/tables/TextTables.h"

MasterRows<MasterDataBossMessageRow> MasterDataTables::GetBossMessage(int sceneId) const
{
    return RowsWhere(BossMessage(), [&](const auto& row) { return row.scene_id == sceneId; });
}

MasterRows<MasterDataBossMessageInfoRow> MasterDataTables::GetBossMessageInfo(bool isEventQuest, int questId,
                                                                              int stageNumber) const
{
    // The event flag is part of the key: a call with (true, 5, 1) does not pick up a row that
    // holds (false, 5, 1).
    return RowsWhere(BossMessageInfo(), [&](const auto& row) {
        return row.is_event_quest == isEventQuest && row.quest_id == questId && row.stage_number == stageNumber;
    });
}

MasterRows<MasterDataTutorialMessageRow> MasterDataTables::GetTutorialMessage(int sceneId) const
{
    return RowsWhere(TutorialMessage(), [&](const auto& row) { return row.scene_id == sceneId; });
}

MasterRows<MasterDataTutorialMessageInfoRow> MasterDataTables::GetTutorialMessageInfo(int sceneId) const
{
    return RowsWhere(TurtorialMessageInfo(), [&](const auto& row) { return row.scene_id == sceneId; });
}

MasterRows<MasterDataHelpHelpRow> MasterDataTables::GetHelpDataSortedByViewposition() const
{
    return SortedBy(HelpHelp(), &MasterDataHelpHelpRow::view_position);
}

MasterRows<MasterDataTipsTipsRow> MasterDataTables::GetTipsDataSortedByViewposition() const
{
    return TipsTips();
}

Shared<MasterDataCharacterRow> MasterDataTables::GetCharacterByBookId(int bookId) const
{
    // If several rows carry the same book id, the first one in the table wins.
    return FirstRow(Character(), [&](const auto& row) { return row.book_id == bookId; });
}

Shared<MasterDataEquipmentRow> MasterDataTables::GetEquipmentByBookId(int bookId) const
{
    return FirstRow(Equipment(), [&](const auto& row) { return row.book_id == bookId; });
}

Shared<MasterDataEnemyInfoRow> MasterDataTables::GetEnemyInfoByBookId(int bookId) const
{
    // The enemy table does this match itself, so a change to how book ids match has to be made
    // there and not here.
    return EnemyDataInfo().GetDataByBookID(bookId);
}

MasterRows<MasterDataBookBookRow> MasterDataTables::GetVisibleBookDataByType(MATERIAL_TYPE type) const
{
    // Hidden entries are dropped only in this list. GetBookDataByBookId does not look at
    // is_visible, so it can still return an entry that is missing here.
    return RowsWhere(BookBook(), [&](const auto& row) { return row.BookType() == type && row.is_visible; });
}

Shared<MasterDataBookBookRow> MasterDataTables::GetBookDataByBookId(MATERIAL_TYPE type, int bookId) const
{
    // The type has to match too, so an entry of another type with an equal book id is not
    // returned.
    return FirstRow(BookBook(), [&](const auto& row) { return row.BookType() == type && row.book_id == bookId; });
}

MasterRows<MasterDataBookBookVoiceRow> MasterDataTables::GetBookVoiceDataByBookId(MATERIAL_TYPE type, int bookId) const
{
    return RowsWhere(BookBookVoice(), [&](const auto& row) { return row.BookType() == type && row.book_id == bookId; });
}

Shared<MasterDataLinkLinkRow> MasterDataTables::GetLinkDataByLinkType(LINK_TYPE type) const
{
    return FirstRow(LinkLink(), [&](const auto& row) { return row.LinkType() == type; });
}

MasterRows<MasterDataChangeItemRequireMaterialsRow> MasterDataTables::GetChangeItemRequireMaterials(
    int changeItemId) const
{
    return RowsWhere(ChangeItemRequireMaterials(), [&](const auto& row) { return row.change_item_id == changeItemId; });
}

MasterDataTables::Conversations MasterDataTables::GetConversationListById(CONVERSATION_DEFINE::CALL_TYPE callType) const
{
    return RowsWhere(ConversationInfo(), [&](const auto& row) { return row.call_id == static_cast<int>(callType); });
}

MasterDataTables::Conversations MasterDataTables::GetConversationBattleListById(
    CONVERSATION_DEFINE::QUEST_CATEGORY category, int questTargetId) const
{
    return RowsWhere(ConversationInfo(), [&](const auto& row) {
        // Without the scene check, a row of another scene whose category and target id happen to
        // match would be returned as a battle conversation.
        return row.scene_id == static_cast<int>(CONVERSATION_DEFINE::SCENE_TYPE::BATTLE) &&
               row.battle_quest_category == static_cast<int>(category) && row.battle_quest_target_id == questTargetId;
    });
}

MasterDataTables::Conversations MasterDataTables::GetDefenseRaidConversationListById(int worldId, int bossLevel) const
{
    // The call type is filtered first, so rows of other calls stay out even if their world and
    // boss level columns match.
    return RowsWhere(GetConversationListById(CONVERSATION_DEFINE::CALL_TYPE::DEFENSERAID_BOSS_QUEST_APPEAR),
                     [&](const auto& row) {
                         return row.defenseraid_world_id == worldId && row.defenseraid_boss_level == bossLevel;
                     });
}

MasterDataTables::Conversations MasterDataTables::GetRaidRewardConversationListById(
    int worldId, const std::vector<int64_t>& rewardPoints) const
{
    Conversations found;
    for (const auto& row : GetConversationListById(CONVERSATION_DEFINE::CALL_TYPE::RAID_POINT_REWARD_RECEIVE))
    {
        // Each row is added once per equal entry in rewardPoints: with {100, 100, 300}, a row for
        // 100 points is added twice, one for 300 once, and one for 200 not at all, as its count is
        // 0. The result follows the order of the table, not that of rewardPoints.
        if (row->raid_world_id == worldId)
            found.insert(found.end(), std::ranges::count(rewardPoints, row->raid_reward_point), row);
    }
    return found;
}
