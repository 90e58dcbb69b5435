/*
 * Rolls every drop of a quest as the battle is set up, so that the reply and the spoils agree.
 * RollStages goes through the stages in order; RollStage rolls the enemies and then the objects
 * through RollSpoils, appends each result to the caller's `spoils` and copies the same roll into
 * the reply. Entries already in `spoils` are kept.
 */
#include "server/quests/Stages.h"

#include "masterdata/tables/EnemyTables.h"

namespace server
{
namespace stages
{

// The chance is rolled first, and only a success goes on to pick by weight. A failed roll and a
// null pick end alike, as a prize with count 0.
Prize RollPrize(Dice& dice, int chance, const std::vector<Prize>& prizes)
{
    const Prize* won = dice.Happens(chance) ? dice.Pick(prizes, &Prize::weight) : nullptr;
    Prize nothing;
    nothing.count = 0;
    return won ? *won : nothing;
}

Spoils RollSpoils(Call& call, const StageRow& stage, const Placement& unit, bool isEnemy, int gold)
{
    // A drop_id that is not in the table is no error: the unit rolls against this empty row.
    static const DropRow NoDrops;
    const DropRow* listed = records::Locate(call.Tables.Drops, &DropRow::id, unit.drop_id);
    const DropRow& drops = listed ? *listed : NoDrops;
    // Braced initialisers run in written order, so the treasure is rolled before the orb.
    return {
        .stage_number = stage.stage.stage_number,
        .position_id = unit.position.position_id,
        .is_enemy = isEnemy,
        .gold = gold,
        .treasure = RollPrize(call.Dice, drops.treasure_chance, drops.treasures),
        .orb = RollPrize(call.Dice, drops.orb_chance, drops.orbs),
    };
}

api::stage_info RollStage(Call& call, const StageRow& stage, std::vector<Spoils>& spoils)
{
    api::stage_info info = {.quest_stage = stage.stage};
    for (const api::position& place : stage.players)
        info.character_list.push_back({place});

    for (const Placement& unit : stage.enemies)
    {
        const auto& row = Found(Master().EnemyData().GetData(unit.id), "The quest names an unknown enemy.");
        // Use this reference only within the same pass: the next emplace_back may move the
        // elements.
        const Spoils& drop = spoils.emplace_back(RollSpoils(call, stage, unit, true, row.base_gold));
        const api::enemy_reward rewards = {{drop.orb.count, drop.orb.material_id},
                                           {drop.treasure.material_id, drop.treasure.material_type},
                                           {drop.treasure.treasure_type}};
        info.enemy_list.push_back(
            {{row.base_gold, row.hp, row.id, row.model_id()}, rewards, unit.is_boss, unit.position});
    }
    for (const Placement& unit : stage.objects)
    {
        const auto& row = Found(Master().OmData().GetData(unit.id), "The quest names an unknown stage object.");
        const Spoils& drop = spoils.emplace_back(RollSpoils(call, stage, unit, false, row.base_gold));
        // The reply names only the treasure's type here; its material is kept in `spoils` alone.
        const api::om_reward rewards = {{drop.orb.count, drop.orb.material_id}, {drop.treasure.treasure_type}};
        info.om_list.push_back({{row.id, row.base_gold, row.model_id}, unit.position, rewards});
    }
    return info;
}

} // namespace stages

api::QuestStartReply RollStages(Call& call, const QuestRow& quest, std::vector<Spoils>& spoils)
{
    api::QuestStartReply reply;
    reply.quest = {quest.base_gold, quest.id};
    for (const StageRow& stage : quest.stages)
        reply.stage_infos.push_back(stages::RollStage(call, stage, spoils));
    return reply;
}

} // namespace server
