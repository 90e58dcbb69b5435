#include "battle/shell/framework/SharedShells.h"

#include "battle/character/HitInfo.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/shell/framework/ShlRetainUnitsBase.h"
#include "core/math/MathExt.h"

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

void PlaceThread(VfxObject& thread, Vec3 from, Vec3 along, Vec3 up)
{
    engine::Node& node = *thread.GetNode();
    node.SetPosition(from);
    if (along.Length() > 1e-5f)
        node.SetRotation(SorvaneLibrary::MathExt::LookAtZY(Quat::Identity, along.Normalized(), up));
    node.SetLocalScale({1, 1, along.Length()});
}
