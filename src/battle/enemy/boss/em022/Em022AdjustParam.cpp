/*
 * Finds a golem's tuning row by its way of appearing and registers the tuning structs' fields for
 * reflection, nested structs before those that hold them.
 */
#include "battle/enemy/boss/em022/Em022AdjustParam.h"

#include "battle/shell/framework/ShlSetup.h"

Em022AdjustParam::_PersonalParam Em022AdjustParam::GetParam(WaveUnitAppearType appearType) const
{
    _PersonalParam found;
    for (const _PersonalParam& row : PersonalParam)
    {
        // The loop runs on after a match, so if rows 0 and 2 share a type, row 2 overwrites row 0.
        // With no match the result's AppearType is Default, whatever type was asked for.
        if (row.AppearType == appearType)
            found = row;
    }
    return found;
}

REFLECT(Em022AdjustParam::_DawnHammerParam, void, FIELDS(WaitTurn, AddNum, MaxAddNum));
REFLECT(Em022AdjustParam::_PersonalParam, void,
        FIELDS(AppearType, LimbWaitingTime, LimbMovePreviously, LimbBreakDamage, LandMineNum, LandMineNumAnger,
               KnockDownDelayTurn, KnockDownCount2Anger, KnockDownGaugeAddRatio, ForceFinalModeTurn, DawnHammerParam));
REFLECT(Em022AdjustParam::_KnockDownBonus, void,
        FIELDS(WeakPoint, WeakElement, Arrow, ArrowWeakPoint, ArrowWeakElement));
REFLECT(Em022AdjustParam::_LimbBreakParam, void, FIELDS(Speed, Friction, Angle));
REFLECT(Em022AdjustParam::_LimbShrinkParam, void, FIELDS(Speed, Friction, Timeout));
REFLECT(Em022AdjustParam::_CommonParam, void,
        FIELDS(KnockDownBonus, LimbBreakParam, LimbShrinkParam, LandMinePositions, DawnHammerShlSetup));
REFLECT(Em022AdjustParam, AdjustParam, FIELDS(PersonalParam, CommonParam));
