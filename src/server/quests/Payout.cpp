#include "server/quests/Payout.h"

#include "masterdata/tables/DungeonTables.h"
#include "masterdata/tables/QuestTables.h"
#include "server/players/Belongings.h"
#include "server/players/Roster.h"
#include "server/quests/Progress.h"
#include "server/shops/Sales.h"

namespace server
{
namespace payout
{

// Skills and abilities add gold that only the battle can count. It is believed up to this many times the quest's own.
constexpr int LargestGoldBonusFactor = 2;
constexpr int LuckChancePerPoint = 100;

// Collects one quest's rewards into the answer as it grants them.
class Payer
{
public:
    Payer(Call& call, api::QuestFinishReply& reply) : _Call(call), _Reply(reply) {}

    void PayTreasure(const Prize& treasure)
    {
        PacketObjectDataPlayer& account = _Call.Me().Account;
        account.total_gold_treasure_count += treasure.treasure_type == static_cast<int>(TREASURE_TYPE::GOLD);
        account.total_rainbow_treasure_count += treasure.treasure_type == static_cast<int>(TREASURE_TYPE::RAINBOW);
        _Reply.response_enemy_rewards.push_back(
            {{.treasure_type = treasure.treasure_type}, Shown(treasure), Give(treasure)});
    }

    void PayLuckTreasure(const Prize& treasure, const std::string& characterId)
    {
        _Reply.luck_bonus_treasure.push_back({characterId, treasure.treasure_type, Shown(treasure), Give(treasure)});
    }

    void PayOrb(const Prize& orb)
    {
        Give(orb);
        if (auto* listed =
                records::Locate(_Reply.response_enemy_orbs, &PacketObjectDataEnemyOrb::material_id, orb.material_id))
            listed->count += orb.count;
        else
            _Reply.response_enemy_orbs.push_back({orb.count, orb.material_type, orb.material_id});
    }

    void PayClearReward(const Reward& reward)
    {
        Give(reward);
        _Reply.quest_rewards.push_back(
            {.count = reward.count, .material_id = reward.material_id, .material_type = reward.material_type});
    }

    template <class Row>
    void PayFirstReward(const Row& row, int groupId)
    {
        _Reply.quest_first_rewards.push_back(
            {row.count, groupId, row.material_type, row.material_id, row.id, Give(RewardOf(row))});
    }

private:
    static PacketObjectDataTreasureReward Shown(const Reward& reward)
    {
        return {.count = reward.count, .material_type = reward.material_type, .material_id = reward.material_id};
    }

    // Gives the id of the equipment piece that the reward made, if it is one.
    std::string Give(const Reward& reward)
    {
        const bool isKnown = records::Contains(_Call.Me().KnownEquipmentIds, reward.material_id);
        const std::string madeId = Grant(_Call, reward);
        if (reward.material_type != static_cast<int>(MATERIAL_TYPE::EQUIPMENT))
            return "";
        if (!isKnown)
            _Reply.new_equipment_ids.push_back(madeId);
        return madeId;
    }

    Call& _Call;
    api::QuestFinishReply& _Reply;
};

PacketObjectDataPlayerSummary SummaryOf(const PacketObjectDataPlayer& account)
{
    return {
        .name = account.name,
        .gold = account.gold,
        .title = account.title,
        .rank = account.rank,
        .exp = account.total_exp,
        .total_rank_exp = account.total_rank_exp,
        .coin = account.free_coin + account.paid_coin,
        .id = account.id,
        .party_number = account.party_number,
        .max_equipment = account.max_equipment,
    };
}

bool IsBeaten(const Spoils& unit, const api::QuestFinishSend& report)
{
    return std::ranges::none_of(report.unbeat_enemies, [&](const api::StageResult& stage) {
        return stage.stage_number == unit.stage_number && records::Contains(stage.position_ids, unit.position_id);
    });
}

// Gives the gold of the beaten units.
int PaySpoils(Call& call, Payer& payer, const RunningQuest& quest, const api::QuestFinishSend& report)
{
    int gold = 0;
    for (const Spoils& unit : quest.spoils)
    {
        if (!IsBeaten(unit, report))
            continue;
        gold += unit.gold;
        call.Me().Account.total_beat_monster_count += unit.is_enemy;
        if (unit.treasure.count > 0)
            payer.PayTreasure(unit.treasure);
        if (unit.orb.count > 0)
            payer.PayOrb(unit.orb);
    }
    return gold;
}

// Each member's luck is its chance, in per cent, of one more treasure from the drops of the quest's last enemy.
void PayLuck(Call& call, Payer& payer, const RunningQuest& quest, const QuestRow& design)
{
    if (design.stages.empty() || design.stages.back().enemies.empty())
        return;
    const DropRow* drops =
        records::Locate(call.Tables.Drops, &DropRow::id, design.stages.back().enemies.front().drop_id);
    for (const std::string& memberId : quest.member_ids)
    {
        if (!drops || !call.Dice.Happens(OwnedCharacter(call.Me(), memberId).character.add_luck * LuckChancePerPoint))
            continue;
        if (const Prize* treasure = call.Dice.Pick(drops->treasures, &Prize::weight))
            payer.PayLuckTreasure(*treasure, memberId);
    }
}

void PayFirstClear(Call& call, Payer& payer, const RunningQuest& quest)
{
    const auto payGroup = [&](const auto& rows, int groupId) {
        for (const auto& row : RowsWhere(rows, [groupId](const auto& reward) { return reward.group_id == groupId; }))
            payer.PayFirstReward(*row, groupId);
    };
    if (quest.kind == QuestKind::Story)
        return payGroup(Master().QuestRewardGroup(),
                        Master().QuestQuestData().GetData(quest.quest_id)->first_reward_group_id);
    if (quest.kind == QuestKind::Event)
        return payGroup(Master().EventQuestRewardGroup(),
                        Master().QuestEventQuestData().GetData(quest.quest_id)->first_reward_group_id);

    const int groupId = Master().DungeonQuestData().GetData(quest.quest_id)->first_reward_group_id;
    for (const auto& entry :
         RowsWhere(Master().DungeonRewardGroup(), [groupId](const auto& row) { return row.group_id == groupId; }))
    {
        const auto candidates = RowsWhere(Master().DungeonRewardLotGroup(), [&](const auto& row) {
            return row.lot_id == entry->dungeon_new_reward_lot_lot_id;
        });
        if (const auto* drawn = call.Dice.Pick(candidates, &MasterDataDungeonRewardLotGroupRow::probability))
            payer.PayFirstReward(**drawn, groupId);
    }
}

PacketObjectDataCharacterChange GiveExperience(Call& call, const RunningQuest& quest, int exp)
{
    PacketObjectDataCharacterChange change;
    for (const std::string& memberId : quest.member_ids)
    {
        PacketObjectDataCharacter& member = OwnedCharacter(call.Me(), memberId);
        change.before.push_back(Describe(call.Me(), member));
        AddCharacterExp(call.Tables, member, exp);
        change.after.push_back(Describe(call.Me(), member));
    }
    return change;
}

// A best figure counts only if one of the player's own members set it.
template <class Best>
void KeepBest(const RunningQuest& quest, const Best& reported, int& bestCount, std::string& bestCharacterId)
{
    if (reported.count <= bestCount || !records::Contains(quest.member_ids, reported.character_player_character_id))
        return;
    bestCount = reported.count;
    bestCharacterId = reported.character_player_character_id;
}

// Whether a finish reports a battle fought, as far as the server can judge the game's report by what it holds of the
// quest: the best turn's damage and hits are set by one of the player's own members, as the game counts them; the
// damage is one that the quest's units could take; and some enemy was beaten, unless a stage is won by lasting its
// turns. How long the quest ran is no sign: a game without a window plays far faster than the clock. A report that
// fails is still paid, since the server cannot tell a forger from a game whose report went wrong; it only does not make
// the player one whom others are shown.
bool ReportsAFight(const ServerTables& tables, const RunningQuest& quest, const QuestRow& design,
                   const api::QuestFinishSend& report)
{
    const auto isOwn = [&](const std::string& characterId) { return records::Contains(quest.member_ids, characterId); };
    // Every hit that deals damage counts one in the same turn's hits.
    if (report.max_damage.count <= 0 || !isOwn(report.max_damage.character_player_character_id) ||
        report.max_hit.count <= 0 || !isOwn(report.max_hit.character_player_character_id))
        return false;
    // An arena places no units: its opponents are a party, each of whom takes far less than an enemy in a turn.
    const int64_t units = std::max<int64_t>(std::ssize(quest.spoils), 1);
    // The battle's own caps on what an enemy takes in a turn, the larger of them whatever the quest.
    const int64_t most = std::max(tables.Battle.enemy_damage_max, tables.Battle.enemy_damage_max_defence_raid);
    if (report.max_damage.count > most * units)
        return false;
    const bool isWonByTurns =
        std::ranges::any_of(design.stages, [](const StageRow& stage) { return stage.stage.clear_turn > 0; });
    const bool hasEnemies = std::ranges::any_of(quest.spoils, &Spoils::is_enemy);
    const bool beatAny =
        std::ranges::any_of(quest.spoils, [&](const Spoils& unit) { return unit.is_enemy && IsBeaten(unit, report); });
    return !hasEnemies || isWonByTurns || beatAny;
}

void RecordClear(Call& call, const RunningQuest& quest, const QuestRow& design, const api::QuestFinishSend& report)
{
    Player& player = call.Me();
    PacketObjectDataPlayer& account = player.Account;
    ++ClearsOf(player, quest.kind)[quest.quest_id];
    ++account.total_quest_clear_count;
    // "Has played" is a quest whose finish the server paid and judged fought.
    player.HasFought = player.HasFought || ReportsAFight(call.Tables, quest, design, report);
    AddUpTo(account.total_smash_count, report.smash_count.count);
    KeepBest(quest, report.max_damage, account.max_damage_count, account.damage_character_player_character_id);
    KeepBest(quest, report.max_hit, account.max_hit_count, account.hit_character_player_character_id);

    const bool isOldDungeon =
        quest.kind == QuestKind::Event &&
        CategoryOf(*Master().QuestEventQuestData().GetData(quest.quest_id)) == QUEST_CATEGORY::DUNGEON_OLD;
    account.total_dungeon_clear_count += isOldDungeon || quest.kind == QuestKind::Dungeon;
    if (isOldDungeon && !records::Contains(player.PassedFloors, quest.quest_id))
        player.PassedFloors.push_back(quest.quest_id);
}

std::vector<int> Added(std::vector<int> now, const std::vector<int>& before)
{
    std::erase_if(now, [&](int id) { return records::Contains(before, id); });
    return now;
}

} // namespace payout

api::QuestFinishReply PayOut(Call& call, const RunningQuest& quest, const api::QuestFinishSend& report)
{
    using namespace payout;
    Player& player = call.Me();
    const QuestRow& design = Found(call.Tables.FindQuest(quest.kind, quest.quest_id), "The quest is gone.");
    const Progress progress(player, call.Seconds());
    const std::vector<int> questsBefore = progress.ListedQuestIds(quest.kind);
    const std::vector<int> worldsBefore = progress.OpenStoryWorldIds();

    api::QuestFinishReply reply;
    Payer payer(call, reply);
    reply.response_player.before = SummaryOf(player.Account);

    int gold = design.base_gold + PaySpoils(call, payer, quest, report);
    gold += std::clamp(report.add_gold, 0, gold * LargestGoldBonusFactor);
    AddGold(player, gold);
    PayLuck(call, payer, quest, design);
    for (const Reward& reward : design.rewards)
        payer.PayClearReward(reward);
    // The quests of raids, ranking events, defence raids and the arena have no reward for a first clear.
    const bool hasFirstReward = quest.kind != QuestKind::Raid && quest.kind != QuestKind::Ranking &&
                                quest.kind != QuestKind::DefenceRaid && quest.kind != QuestKind::Arena;
    if (hasFirstReward && progress.ClearCount(quest.kind, quest.quest_id) == 0)
        PayFirstClear(call, payer, quest);
    AddRankExp(player, design.base_exp);
    OpenRankPackSales(call, player);
    reply.response_characters = GiveExperience(call, quest, design.base_character_exp);
    RecordClear(call, quest, design, report);

    reply.response_player.after = SummaryOf(player.Account);
    reply.other_info = {design.base_character_exp, design.base_exp, gold};
    reply.new_open_quest_ids = Added(progress.ListedQuestIds(quest.kind), questsBefore);
    reply.new_open_world_ids = Added(progress.OpenStoryWorldIds(), worldsBefore);
    return reply;
}

} // namespace server
