#include "battle/shell/framework/SharedShells.h"

#include "battle/character/HitInfo.h"
#include "battle/shell/framework/ShlRetainUnitsBase.h"

REFLECT(ShlDefault, ShlBase);
REFLECT(ShlAttachedToParentUnit, ShlBase);
REFLECT(ShlRetainUnitsBase, ShlBase);
REFLECT(ShlBomberBase, ShlBase);
REFLECT(ShlBuffBall, ShlBase);

void ShlAttachedToParentUnit::Move()
{
    ShlBase::Move();
    if (ParentUnit)
    {
        Position = ParentUnit->Position;
        Rotation = ParentUnit->Rotation;
    }
}

Ref<UnitBase> ShlBomberBase::ActAttach(Ref<UnitBase> unit)
{
    // TODO(Em021): while the boss shows its eat or throw sign, the bomb goes to its TargetZako if that has room for
    // one.
    return unit;
}

bool ShlBuffBall::OnBuff(HitInfo& mine, HitInfo& other)
{
    ShlBase::OnBuff(mine, other);
    const Shared<AttackParam> attack = mine.AttackParam();
    if (!IntParam.empty() && IntParam.front() == 1 && attack && !attack->AttackParamPool.empty())
    {
        mine.SetAttackParam(attack->AttackParamPool.front());
    }
    return true;
}
