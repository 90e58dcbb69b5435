/*
 * Finds the wyvern's tuning row by a linear search and registers the table and its row type by
 * field, so a new field has to join its list here.
 */
#include "battle/enemy/boss/em003/Em003AdjustParam.h"

Em003AdjustParam::_Difficulty Em003AdjustParam::GetDifficulty(WaveUnitAppearType appearType) const
{
    for (const _Difficulty& row : Difficulty)
    {
        if (row.AppearType == appearType)
            return row;
    }
    return {};
}

REFLECT(Em003AdjustParam::_Difficulty, void,
        FIELDS(AppearType, SpinAttackHPRatio, UseFlapBreathCombo, KnockDownCutRateInLand, MeleeDamageCutRateInFlying,
               ArrowKnockDownBonus));
REFLECT(Em003AdjustParam, AdjustParam, FIELDS(Difficulty));
