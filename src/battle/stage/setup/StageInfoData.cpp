/*
 * Fills one stage's record from a set-up row or from the server's reply, and checks its names and
 * start positions. A wave sequence is made only when the source has one to offer, so the pointer
 * stays null on a stage without such units.
 */
#include "battle/stage/setup/StageInfoData.h"

#include "battle/framework/records/QuestSetup.h"
#include "battle/stage/setup/StageBundlePaths.h"
#include "battle/stage/wave/WaveSequence.h"
#include "net/api/records/BattleRecords.h"

#include <algorithm>

// A row sets no start positions, stage id or fruit flag, so these keep their defaults: an empty
// list, 0 and true.
StageInfoData::StageInfoData(const QuestSetupData& row)
    : BG(row.BG), BGM(row.BGMName), BattleType(BATTLE_TYPE::ELIMINATION)
{
    constexpr int DesignedVictoryTurns = 3;
    VictoryTurnNum = DesignedVictoryTurns;
    if (row.EnemyWave)
        EnemySequence = New<WaveSequenceRT>(*row.EnemyWave);
    if (row.OmWave)
        OmSequence = New<WaveSequenceRT>(*row.OmWave);
}

StageInfoData::StageInfoData(const api::stage_info& stage)
    : BG(stage.quest_stage.bg_set_id), BGM(stage.quest_stage.bgm_id), FruitFlag(stage.quest_stage.fruit_flag),
      StageId(stage.quest_stage.id), BattleType(stage.quest_stage.BattleType()),
      VictoryTurnNum(stage.quest_stage.clear_turn)
{
    if (!stage.enemy_list.empty())
        EnemySequence = New<WaveSequenceRT>(stage.enemy_list);
    if (!stage.om_list.empty())
        OmSequence = New<WaveSequenceRT>(stage.om_list);
    for (const api::character_info& character : stage.character_list)
        PlayerPosition.emplace_back(character.position);
    // The sort is stable, so entries with an equal CH keep the order in which the server listed
    // them.
    std::ranges::stable_sort(PlayerPosition, {}, &WavePlayerPositionRT::CH);
}

std::string StageInfoData::FindFault() const
{
    // An empty name fails here, as does one with a slash or a dot in it.
    if (!StageBundlePaths::IsPlainName(BG))
        return engine::Format("'{}' is not the name of a background", BG);
    for (const WaveUnitRT& unit : WaveSequenceRT::UnitsOf(EnemySequence))
    {
        if (!unit.IsEnemy())
            return engine::Format("'{}' is not the name of an enemy", unit.UnitName);
    }
    for (const WaveUnitRT& unit : WaveSequenceRT::UnitsOf(OmSequence))
    {
        if (!unit.IsStageObject())
            return engine::Format("'{}' is not the name of a stage object", unit.UnitName);
    }
    // Only a CH of 0 is refused; a stage without start positions passes.
    if (std::ranges::any_of(PlayerPosition, [](const WavePlayerPositionRT& place) { return place.CH == 0; }))
        return "a start position names no party slot";
    return {};
}
