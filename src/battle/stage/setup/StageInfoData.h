#pragma once

#include "battle/stage/wave/WaveRecords.h"
#include "net/api/records/ApiEnums.h"

#include <string>
#include <vector>

struct QuestSetupData;
namespace api
{
struct stage_info;
}

/// One stage of a quest: its place, its music, its clear rule and who stands where.
class StageInfoData
{
public:
    std::string BG = "bg001_01";
    std::string BGM;
    bool FruitFlag = true;
    int StageId = 0;
    BATTLE_TYPE BattleType = BATTLE_TYPE::NONE;
    int VictoryTurnNum = 0;
    Shared<WaveSequenceRT> EnemySequence; ///< None on a stage without enemies.
    Shared<WaveSequenceRT> OmSequence;
    std::vector<WavePlayerPositionRT> PlayerPosition; ///< By party slot.

    StageInfoData() = default;
    explicit StageInfoData(const QuestSetupData& row);
    explicit StageInfoData(const api::stage_info& stage);

    /// What makes the stage unplayable, or nothing when it is sound.
    std::string FindFault() const;
};
