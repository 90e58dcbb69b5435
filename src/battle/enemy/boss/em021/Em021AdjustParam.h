#pragma once

#include "battle/framework/records/AdjustParam.h"
#include "battle/stage/wave/WaveUnitAppearType.h"
#include "core/Core.h"

class Em021;

/// The summoner's tuning: the skeletons that each summoner calls, and one row per way of appearing.
class Em021AdjustParam : public AdjustParam
{
public:
    struct _SummonID
    {
        int ParentId = 0;
        int DarkId = 0;
        int LightId = 0;
        int EliteId = 0;
    };

    struct _Difficulty
    {
        WaveUnitAppearType AppearType = WaveUnitAppearType::Default;
        int SummonNumFirst = 2;
        int SummonNumMax = 10;
        int SummonInterval = 2; ///< Player turns between summons.
        float EliteRate = 0;
        float LightRate = 0;
        int DamageUpPer = 0;
        int DamageUpTurn = 0;
        int PowerUpPerElite = 0;
        int PowerUpTurnElite = 0;
    };

    /// Copies the ids of the last row for this summoner, or of the first row, into it.
    void GetChildId(Em021& boss) const;
    /// The first row for the summoner's way of appearing, else the first row; the defaults without any.
    _Difficulty GetDifficulty(const Em021& boss) const;

    std::vector<_SummonID> SummonId;
    std::vector<_Difficulty> Difficulty;
};
