#pragma once

#include "battle/framework/records/AdjustParam.h"
#include "battle/stage/wave/WaveUnitAppearType.h"
#include "core/Core.h"

#include <array>

class ShlSetup;

/// The golem's tuning: one row per way of appearing, and what all golems share.
class Em022AdjustParam : public AdjustParam
{
public:
    /// How often the beam brings hammers down, and how many more each time.
    struct _DawnHammerParam
    {
        int WaitTurn = -1; ///< Beams between two volleys; below 1, no hammers.
        int AddNum = 2;
        int MaxAddNum = 6;
    };

    struct _PersonalParam
    {
        WaveUnitAppearType AppearType = WaveUnitAppearType::Default;
        int LimbWaitingTime = 1;
        bool LimbMovePreviously = false;
        int LimbBreakDamage = 1000;
        int LandMineNum = 4;
        int LandMineNumAnger = 8;
        int KnockDownDelayTurn = 1;
        int KnockDownCount2Anger = 2;
        float KnockDownGaugeAddRatio = 0;
        int ForceFinalModeTurn = -1;
        _DawnHammerParam DawnHammerParam;
    };

    /// Per cent added to the knock-down gauge for a weak point, a weak element and an arrow.
    struct _KnockDownBonus
    {
        float WeakPoint = 25;
        float WeakElement = 25;
        float Arrow = 25;
        float ArrowWeakPoint = 75;
        float ArrowWeakElement = 75;
    };

    /// How the limbs fly off the body.
    struct _LimbBreakParam
    {
        float Speed = 0.1f;
        float Friction = 0.001f;
        std::vector<float> Angle = {0, 0, 0, 0}; ///< Degrees from the golem's facing, per limb.
    };

    /// How a limb flies when it is hit.
    struct _LimbShrinkParam
    {
        float Speed = 0.06f;
        float Friction = 0.005f;
        float Timeout = 30;
    };

    struct _CommonParam
    {
        _KnockDownBonus KnockDownBonus;
        _LimbBreakParam LimbBreakParam;
        _LimbShrinkParam LimbShrinkParam;
        std::vector<Vec2> LandMinePositions;
        Shared<::ShlSetup> DawnHammerShlSetup;
    };

    /// The last row of that way of appearing, or a row of defaults.
    _PersonalParam GetParam(WaveUnitAppearType appearType) const;

    std::vector<_PersonalParam> PersonalParam;
    _CommonParam CommonParam;
};
