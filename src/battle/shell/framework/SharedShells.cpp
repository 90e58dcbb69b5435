/*
 * Holds the small behaviours of the general-purpose shells: riding on the parent's pose, choosing
 * the unit that a bomb sticks to, and swapping a buff ball's attack data. A free helper stretches
 * a thread effect between two points.
 */
#include "battle/shell/framework/SharedShells.h"

#include "battle/character/HitInfo.h"
#include "battle/enemy/boss/em021/Em021.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/shell/framework/ShlList.h"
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
    // A bomb thrown at the summoner while it holds up a skeleton to eat or throw sticks to that skeleton instead.
    const Ref<Em021> summoner = unit.As<Em021>();
    if (!summoner || !(summoner->IsEatSignLoop() || summoner->IsThrowSignLoop()) || !summoner->TargetZako)
        return unit;
    const Ref<EnemyBase> held = summoner->TargetZako;
    // A skeleton whose bomb slot is full cannot take another, so the bomb stays on the summoner.
    // The size is tested first because the list may be too short to have that slot.
    if (held->AttachedShlList.size() > ShlList::BOMB && held->AttachedShlList[ShlList::BOMB].IsFull())
        return unit;
    return held;
}

bool ShlBuffBall::OnBuff(HitInfo& mine, HitInfo& other)
{
    ShlBase::OnBuff(mine, other);
    const Shared<AttackParam> attack = mine.AttackParam();
    // The swap needs both the parameter 1 and a filled pool; otherwise the ball keeps its own
    // attack data.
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
    // A thread of almost no length has no direction to normalize, so it keeps its rotation. The
    // length becomes the z scale: along (0, 0, 3) gives (1, 1, 3).
    if (along.Length() > 1e-5f)
        node.SetRotation(SorvaneLibrary::MathExt::LookAtZY(Quat::Identity, along.Normalized(), up));
    node.SetLocalScale({1, 1, along.Length()});
}
