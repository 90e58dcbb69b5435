#include "battle/framework/BattleLineBase.h"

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
