/*
 * Turns UpdatePod requests into one rebuild per Move, clearing the flag before rebuilding.
 */
#include "battle/framework/BattleLineBase.h"

REFLECT(BattleLineBase, UnitBase);

void BattleLineBase::Init()
{
    UnitBase::Init();
    UpdatePod = false;
}

void BattleLineBase::Move()
{
    UnitBase::Move();
    if (std::exchange(UpdatePod, false))
    {
        UpdateBattleLine();
    }
}
