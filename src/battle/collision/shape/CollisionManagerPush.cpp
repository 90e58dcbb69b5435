/*
 * Decides whether two push shapes press on each other and whether the contact is a plain push or a
 * rebound. Each call handles one side: it tests this unit's active bit against the other's passive
 * mask, fills in the push normals and raises one event on this manager. A rebound needs an
 * obstacle face that is enabled for it; otherwise the contact falls back to a plain push.
 */
#include "battle/character/CharacterBase.h"
#include "battle/character/HitInfo.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/collision/shape/HitRules.h"
#include "battle/object/framework/OmBase.h"

#include <algorithm>

namespace collision_manager_push
{
// The angles between a move and the way to the obstacle at which the move glances along it.
constexpr float GlanceAngleMin = 10;
// Exclusive, unlike the lower limit: at 90 degrees the mover no longer approaches.
constexpr float GlanceAngleMax = 90;

// An OmBase answers by its own flag; any other unit counts as breakable while it has a shape that
// takes damage.
bool IsBreakable(Ref<UnitBase> unit)
{
    if (const Ref<OmBase> object = unit.As<OmBase>())
        return !object->UnBreakable;
    return std::ranges::any_of(unit->CollisionManager->CollisionShapes,
                               [](const Shared<CollisionShape>& shape) { return HitRules::AssetOf(*shape).Damage(); });
}

bool BreaksThrough(Ref<UnitBase> mover, Ref<UnitBase> obstacle)
{
    const Ref<CharacterBase> character = mover.As<CharacterBase>();
    return character && character->CheckFlag(CharacterBase::NO_REBOUND_BREAKABLE_FENCE) && IsBreakable(obstacle);
}
} // namespace collision_manager_push

void CollisionManager::ColliderPushCallback(HitInfo& mine, HitInfo& other)
{
    const CollisionManager& others = *other.CollisionManager;
    const CollisionShapeAsset& otherShape = HitRules::AssetOf(*other.CollisionShape);
    if (!Active || !others.Active || !HitRules::AssetOf(*mine.CollisionShape).Push() || !otherShape.Push())
        return;
    if (!CheckFilter(PushFilterActive, others.PushFilterPassive) || !CheckPushList(mine.Unit, other.Unit))
        return;

    mine.PushNormal = mine.OrgNormal;
    if (otherShape.Rebound() && CalcReboundDir(mine, other, other.CollisionPrimitive->ReboundType))
    {
        PushReboundHit(mine, other);
        return;
    }
    // Needed here as well, because CalcReboundDir is skipped for shapes without rebound and
    // returns before setting it when the mover breaks through.
    other.PushNormal = other.OrgNormal;
    PushHit(mine, other);
}

void CollisionManager::PushHit(HitInfo& mine, HitInfo& other)
{
    HitRules::Raise(OnPush, mine, other);
}

void CollisionManager::PushReboundHit(HitInfo& mine, HitInfo& other)
{
    HitRules::Raise(OnPushRebound, mine, other);
}

// Both units must admit each other, so an entry in one side's ignore list ends the push for both.
// Both need a collision manager.
bool CollisionManager::CheckPushList(Ref<UnitBase> myUnit, Ref<UnitBase> otherUnit)
{
    const CollisionManager& mine = *myUnit->CollisionManager;
    const CollisionManager& others = *otherUnit->CollisionManager;
    return HitRules::Admits(mine.PushIgnoreList, mine.PushExclusiveList, otherUnit) &&
           HitRules::Admits(others.PushIgnoreList, others.PushExclusiveList, myUnit);
}

bool CollisionManager::CalcReboundDir(const HitInfo& mine, HitInfo& other, uint32_t reboundType)
{
    using namespace collision_manager_push;
    using Face = CollisionPrimitiveAsset::REBOUND_DIRECTION;
    if (BreaksThrough(mine.Unit, other.Unit))
        return false;
    other.PushNormal = other.OrgNormal;
    if (reboundType & Face::CIRCLE)
        return true;

    // The contact lies in a quadrant of the obstacle, between one end face and one side face.
    const Vec3 forward = other.Unit->Rotation * Vec3::Forward;
    const Vec3 right = Quat::Euler(0, 90, 0) * forward;
    // OrgNormal of the obstacle points from the mover into it, so a negative product means that
    // the mover stands on that side.
    const bool isInFront = engine::Dot(other.OrgNormal, forward) < 0;
    const bool isOnRight = engine::Dot(other.OrgNormal, right) < 0;
    bool hasEnd = reboundType & (isInFront ? Face::FORWARD : Face::BACK);
    bool hasSide = reboundType & (isOnRight ? Face::RIGHT : Face::LEFT);

    const Vec3 toward = (other.CollisionPrimitive->Pos0 - mine.CollisionPrimitive->Pos0).Normalized();
    const Vec3 motion = (mine.CollisionPrimitive->Pos0 - mine.CollisionPrimitive->OldPos0).Normalized();
    // A mover that stands still gets angle 0, which is below the glancing range and leaves both
    // faces as they are.
    const float angle = toward == Vec3::Zero || motion == Vec3::Zero ? 0 : engine::Angle(toward, motion);
    if (angle >= GlanceAngleMin && angle < GlanceAngleMax)
    {
        // With FORWARD and RIGHT enabled, forward +z and toward (-0.6, 0, -0.8), a move along -x
        // gives 53 degrees and a positive y, so the side wins. A move along -z gives 37 degrees
        // and a negative y, so the end wins.
        if (engine::Cross(toward, motion).y > 0)
            hasEnd = hasEnd && !hasSide;
        else if (isInFront && (reboundType & (Face::FORWARD | Face::BACK)))
            hasSide = false;
    }

    // One remaining face replaces the normal with its own axis. If both remain, the contact's own
    // normal set above is kept, as at a corner.
    if (hasEnd && !hasSide)
        other.PushNormal = isInFront ? -forward : forward;
    else if (hasSide && !hasEnd)
        other.PushNormal = isOnRight ? -right : right;
    return hasEnd || hasSide;
}
