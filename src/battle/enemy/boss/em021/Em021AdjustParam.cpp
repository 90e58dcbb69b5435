/*
 * Finds the tuning rows that fit one summoner, writing its child ids straight into the boss and
 * handing its difficulty row back as a copy.
 */
#include "battle/enemy/boss/em021/Em021AdjustParam.h"

#include "battle/enemy/boss/em021/Em021.h"

void Em021AdjustParam::GetChildId(Em021& boss) const
{
    // Without rows the boss keeps the ids it already had.
    if (SummonId.empty())
        return;
    const _SummonID* chosen = &SummonId.front();
    for (const _SummonID& row : SummonId)
    {
        // The loop runs on after a match: with ParentId 5, 7, 7 and an enemy_id of 7, the third
        // row is taken.
        if (row.ParentId == boss.enemy_id)
            chosen = &row;
    }
    boss.DarkId = chosen->DarkId;
    boss.LightId = chosen->LightId;
    boss.EliteId = chosen->EliteId;
}

Em021AdjustParam::_Difficulty Em021AdjustParam::GetDifficulty(const Em021& boss) const
{
    for (const _Difficulty& row : Difficulty)
    {
        if (row.AppearType == boss.AppearType)
            return row;
    }
    return Difficulty.empty() ? _Difficulty{} : Difficulty.front();
}

REFLECT(Em021AdjustParam::_SummonID, void, FIELDS(ParentId, DarkId, LightId, EliteId));
REFLECT(Em021AdjustParam::_Difficulty, void,
        FIELDS(AppearType, SummonNumFirst, SummonNumMax, SummonInterval, EliteRate, LightRate, DamageUpPer,
               DamageUpTurn, PowerUpPerElite, PowerUpTurnElite));
REFLECT(Em021AdjustParam, AdjustParam, FIELDS(SummonId, Difficulty));
