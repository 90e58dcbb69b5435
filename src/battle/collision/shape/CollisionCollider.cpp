/*
 * Turns the shapes that units hand in each frame into push and hit callbacks on their
 * CollisionManagers. Move settles pushes first, in sub-steps that call back at once, then searches
 * the whole frame for hits and dispatches them target by target once all are found. Shapes must
 * therefore be in the Current lists before Move runs. MoveSecond turns those lists into the Back
 * lists and leaves the Current ones empty, and CheckThrough reads the Back push list to find what
 * blocks an attack. Push and hit volumes are laid flat, with y at 0.
 */
#include "battle/collision/shape/CollisionCollider.h"

#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/collision/shape/HitRules.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/records/UnitSetup.h"
#include "battle/object/framework/OmBase.h"
#include "core/math/MathExt.h"

#include <algorithm>
#include <limits>

REFLECT(CollisionCollider, engine::Component);

namespace collision_collider
{
using SorvaneLibrary::AgCapsule;
using TYPE = CollisionPrimitiveAsset::TYPE;

constexpr float PierceLineRadius = 0.1f;

/// One contact of the attack pass, kept until all have been found.
struct Contact
{
    HitInfo Target;
    HitInfo Attacker;
};

Ref<UnitBase> UnitOf(const CollisionShape& shape)
{
    return shape.CollisionManager->Unit;
}

Vec3 Flat(const Vec3& point)
{
    return {point.x, 0, point.z};
}

/// A capsule as it lies, or a sphere as the capsule that it sweeps in a part of the frame.
AgCapsule VolumeOf(const CollisionPrimitive& primitive, float from, float to)
{
    // A capsule ignores `from` and `to` and is taken where it ends the frame. A sphere that moves
    // from x = 0 to x = 8 is, for the part 0.25 to 0.5, a capsule from 2 to 4, so a fast one
    // cannot jump over a thin target.
    if (primitive.Type == TYPE::CAPSULE)
        return {Flat(primitive.Pos0), Flat(primitive.Pos1), primitive.Radius};
    return {Flat(engine::Lerp(primitive.OldPos0, primitive.Pos0, from)),
            Flat(engine::Lerp(primitive.OldPos0, primitive.Pos0, to)), primitive.Radius};
}

// `intersection` must be this primitive's own side of the contact, so each pair needs two calls
// with two results. The attack may be null, as it is whatever the shape's clip carried.
HitInfo makeHitInfo(const Shared<CollisionShape>& shape, const Shared<CollisionPrimitive>& primitive,
                    const MathExt::IntersectInfo& intersection)
{
    HitInfo hit;
    hit.SetAttackParam(shape->SrcAttackParam);
    hit.CollisionManager = shape->CollisionManager;
    hit.CollisionShape = shape;
    hit.CollisionPrimitive = primitive;
    hit.Unit = UnitOf(*shape);
    hit.Position = intersection.pos;
    hit.OrgNormal = intersection.normal;
    hit.Distance = intersection.distance;
    hit.HitResult = HitInfo::SUCCES;
    return hit;
}

// Boxes the shape at one moment, where t = 0 is the old pose and t = 1 the current one.
CollisionRect GetBoundingRectIteration(const CollisionShape& shape, float t)
{
    CollisionRect rect;
    for (const Shared<CollisionPrimitive>& primitive : shape.CollisionPrimitives)
    {
        rect.Include(engine::Lerp(primitive->OldPos0, primitive->Pos0, t), primitive->Radius);
        rect.Include(engine::Lerp(primitive->OldPos1, primitive->Pos1, t), primitive->Radius);
    }
    return rect;
}

bool IsMover(const Ref<UnitBase>& unit)
{
    return unit->Busy() || unit.As<OmBase>();
}

/// Characters of one party pass through each other during a turn.
bool AreTeamMates(const Ref<UnitBase>& a, const Ref<UnitBase>& b)
{
    // Both casts must succeed, so a pair with a unit that is not a PlayerBase never counts as
    // mates. Two PlayerBase units on opposite sides differ in IsPlayer and still push each other.
    const Ref<PlayerBase> playerA = a.As<PlayerBase>();
    const Ref<PlayerBase> playerB = b.As<PlayerBase>();
    return playerA && playerB && playerA->IsPlayer == playerB->IsPlayer;
}

bool MayPush(const CollisionManager& a, const CollisionManager& b)
{
    // The filters must agree in both directions, and a forced push does not override them. It only
    // lifts the two conditions below: that one of the units is a mover, and that mates pass
    // through each other unless PushPlayer is set.
    if (&a == &b || !CollisionManager::CheckFilter(a.PushFilterActive, b.PushFilterPassive) ||
        !CollisionManager::CheckFilter(b.PushFilterActive, a.PushFilterPassive))
        return false;
    if (a.ForcePushEnable() || b.ForcePushEnable())
        return true;
    return (IsMover(a.Unit) || IsMover(b.Unit)) && (GameMain::Instance()->PushPlayer || !AreTeamMates(a.Unit, b.Unit));
}

bool CanPush(TYPE a, TYPE b)
{
    // Leaves sphere against sphere and sphere against capsule; two capsules never push each other.
    return a != TYPE::CYLINDER && b != TYPE::CYLINDER && (a == TYPE::SPHERE || b == TYPE::SPHERE);
}

/// Reports each touching pair of primitives at once, so that the next test sees the units moved apart.
void IsPushIntersect2D(const Shared<CollisionShape>& a, const Shared<CollisionShape>& b, float from, float to,
                       int iteration)
{
    for (const Shared<CollisionPrimitive>& primitiveA : a->CollisionPrimitives)
    {
        for (const Shared<CollisionPrimitive>& primitiveB : b->CollisionPrimitives)
        {
            MathExt::IntersectInfo onA;
            MathExt::IntersectInfo onB;
            // The volumes are built afresh for each pair, because a callback for an earlier pair
            // may have shifted the primitives.
            if (!CanPush(primitiveA->Type, primitiveB->Type) ||
                !MathExt::FindIntersection(VolumeOf(*primitiveA, from, to), VolumeOf(*primitiveB, from, to), onA, onB))
                continue;
            // Both records are complete before either callback runs, so the second unit is told of
            // the same contact as the first, whatever the first one did about it.
            HitInfo hitA = makeHitInfo(a, primitiveA, onA);
            HitInfo hitB = makeHitInfo(b, primitiveB, onB);
            hitA.Iteration = iteration;
            hitB.Iteration = iteration;
            a->CollisionManager->ColliderPushCallback(hitA, hitB);
            b->CollisionManager->ColliderPushCallback(hitB, hitA);
        }
    }
}

/// The groups from which `defending` accepts what `acting` does.
uint32_t PassiveFilterOf(const CollisionShape& acting, const CollisionManager& defending)
{
    // A shape with several acting bits is judged by one of them: attack comes before buff, and
    // buff before debuff. An attack without parameters counts as one that does not hit friends.
    const CollisionShapeAsset& asset = HitRules::AssetOf(acting);
    if (asset.Attack())
        return acting.SrcAttackParam && acting.SrcAttackParam->FriendHit ? defending.FriendHitFilterPassive
                                                                         : defending.HitFilterPassive;
    return asset.Buff() ? defending.BuffHitFilterPassive : defending.DebuffHitFilterPassive;
}

// DamageOff matters only for a shape that can take damage, so a unit with the flag set still
// strikes with its pure attack shapes.
bool IsDamageOff(const CollisionShape& shape)
{
    return HitRules::AssetOf(shape).Damage() && shape.CollisionManager->DamageOff;
}

bool MayHit(const CollisionShape& acting, const CollisionShape& damageable)
{
    // The box test comes first because it is cheap and rules out most pairs. A unit never hits
    // itself, and two units that are both idle never hit each other. IsDamageOff is asked of both
    // sides, since an acting shape may carry the DAMAGE bit too.
    return acting.BoundingRect.Overlaps(damageable.BoundingRect) &&
           acting.CollisionManager != damageable.CollisionManager &&
           (UnitOf(acting)->Busy() || UnitOf(damageable)->Busy()) && !IsDamageOff(acting) && !IsDamageOff(damageable) &&
           CollisionManager::CheckFilter(acting.CollisionManager->HitFilterActive,
                                         PassiveFilterOf(acting, *damageable.CollisionManager));
}

Vec3 BodyCenterOf(Ref<UnitBase> unit)
{
    return unit->Position + Vec3{0, 0, unit->UnitSetup->BgCollisionOfsZ};
}

/// Whether the attack goes through the target, or a third unit stands in its way.
bool Misses(const CollisionCollider& collider, const CollisionShape& attacker, const CollisionShape& target,
            const Shared<CollisionPrimitive>& touched)
{
    const Shared<AttackParam>& attack = attacker.SrcAttackParam;
    if (!attack)
        return false;
    if (attack->KantsuCheck)
    {
        // A null result means that nothing stood in the way. The target's own push shape may well
        // be the nearest one found, which is why only a different unit makes the attack miss.
        const Ref<UnitBase> first = collider.CheckThrough(BodyCenterOf(UnitOf(attacker)), BodyCenterOf(UnitOf(target)),
                                                          PierceLineRadius, UnitOf(attacker), touched);
        if (first && first != UnitOf(target))
            return true;
    }
    return attack->GoThrough && HitRules::AssetOf(target).Has(CollisionShapeAsset::GO_THROUGH);
}

void IsIntersect2D(const CollisionCollider& collider, const Shared<CollisionShape>& attacker,
                   const Shared<CollisionShape>& target, std::vector<Contact>& contacts)
{
    // Weak points come first in a shape, and only the first contact of an attack counts.
    const bool weakPointsLast = HitRules::AssetOf(*attacker).Attack() && attacker->SrcAttackParam &&
                                attacker->SrcAttackParam->HitWeak == AttackParam::HIT_WEAK::NOT_PRIOR;
    const size_t count = target->CollisionPrimitives.size();
    for (const Shared<CollisionPrimitive>& striking : attacker->CollisionPrimitives)
    {
        for (size_t n = 0; n < count; ++n)
        {
            // With three primitives and NOT_PRIOR the order is 2, 1, 0, which puts the weak points
            // that CreateCollisionShape stored in front at the end.
            const Shared<CollisionPrimitive>& touched = target->CollisionPrimitives[weakPointsLast ? count - 1 - n : n];
            if (striking->Type == TYPE::CYLINDER || touched->Type == TYPE::CYLINDER)
                continue;
            MathExt::IntersectInfo onAttacker;
            MathExt::IntersectInfo onTarget;
            // Hits are tested once over the whole frame, 0 to 1, unlike pushes. Misses comes last
            // because it may search all push shapes, which is worth doing only for a pair that
            // touches.
            if (MathExt::FindIntersection(VolumeOf(*striking, 0, 1), VolumeOf(*touched, 0, 1), onAttacker, onTarget) &&
                !Misses(collider, *attacker, *target, touched))
                contacts.push_back(
                    {makeHitInfo(target, touched, onTarget), makeHitInfo(attacker, striking, onAttacker)});
        }
    }
}

/// Hands each unit all of its contacts together, the units in the order of their first.
void Dispatch(std::vector<Contact>& contacts)
{
    // For contacts with the targets A, B, A the calls go to A for the first and third, then to B
    // for the second. When the outer loop reaches the third, it finds everything of A's done and
    // calls nothing.
    std::vector<bool> isDone(contacts.size());
    for (size_t first = 0; first < contacts.size(); ++first)
    {
        const Ref<CollisionManager> damaged = contacts[first].Target.CollisionManager;
        for (size_t i = first; i < contacts.size(); ++i)
        {
            if (isDone[i] || contacts[i].Target.CollisionManager != damaged)
                continue;
            isDone[i] = true;
            damaged->ColliderCallback(contacts[i].Target, contacts[i].Attacker);
        }
    }
}
} // namespace collision_collider

void CollisionCollider::Move()
{
    // Pushes go first so that hits are looked for where the units stand after being moved apart.
    ExecutePushCollider(PushIteration);
    ExecuteCollider();
}

void CollisionCollider::MoveSecond()
{
    // The Back lists must be empty before the swap, or the shapes of the frame before would land
    // in the Current lists and be tested again.
    AttackListBack.clear();
    DamageListBack.clear();
    PushListBack.clear();
    AttackListBack.swap(AttackListCurrent);
    DamageListBack.swap(DamageListCurrent);
    PushListBack.swap(PushListCurrent);
}

void CollisionCollider::Final()
{
    for (ShapeList* list :
         {&AttackListCurrent, &DamageListCurrent, &PushListCurrent, &AttackListBack, &DamageListBack, &PushListBack})
        list->clear();
}

void CollisionCollider::ExecutePushCollider(int iteration)
{
    using namespace collision_collider;
    for (int step = 1; step <= iteration; ++step)
    {
        // With four iterations the second step covers 0.25 to 0.5 of the frame. An iteration count
        // of 0 or less yields no pushes at all.
        const float from = static_cast<float>(step - 1) / static_cast<float>(iteration);
        const float to = static_cast<float>(step) / static_cast<float>(iteration);
        for (size_t first = 0; first < PushListCurrent.size(); ++first)
        {
            // Starting after `first` visits each pair once per step, which is enough because both
            // units are called back for it.
            for (size_t second = first + 1; second < PushListCurrent.size(); ++second)
            {
                // These refer into the list itself, so a push callback must not add or remove push
                // shapes while the loops run.
                const Shared<CollisionShape>& a = PushListCurrent[first];
                const Shared<CollisionShape>& b = PushListCurrent[second];
                // The overlap is the cheaper test, and rules out most pairs; neither test changes anything.
                if (GetBoundingRectIteration(*a, to).Overlaps(GetBoundingRectIteration(*b, to)) &&
                    MayPush(*a->CollisionManager, *b->CollisionManager))
                    IsPushIntersect2D(a, b, from, to, step);
            }
        }
    }
}

void CollisionCollider::ExecuteCollider()
{
    using namespace collision_collider;
    std::vector<Contact> contacts;
    for (const Shared<CollisionShape>& acting : AttackListCurrent)
    {
        for (const Shared<CollisionShape>& damageable : DamageListCurrent)
        {
            if (!MayHit(*acting, *damageable))
                continue;
            // Two shapes that both act and take damage sit in both lists and so meet twice. On
            // each visit the one from the damage list is passed as the striker, so the two visits
            // cover both directions when MayHit lets both through.
            if (HitRules::AssetOf(*acting).Damage() && HitRules::AssetOf(*damageable).IsActing())
                IsIntersect2D(*this, damageable, acting, contacts);
            else
                IsIntersect2D(*this, acting, damageable, contacts);
        }
    }
    // Callbacks wait until the search is over, so what one hit changes cannot alter which other
    // contacts are found in this frame.
    Dispatch(contacts);
}

Ref<UnitBase> CollisionCollider::CheckThrough(const Vec3& from, const Vec3& to, float radius, Ref<UnitBase> sourceUnit,
                                              Shared<CollisionPrimitive> targetPrimitive) const
{
    using namespace collision_collider;
    const SorvaneLibrary::AgRay ray(from, to - from);
    Ref<CollisionManager> nearest;
    float nearestDistance = std::numeric_limits<float>::max();
    const auto offer = [&](const CollisionPrimitive& primitive, const Vec3& point) {
        const float distance = engine::Dot(point - from, ray.normal);
        // The distance is measured along the line, not straight to the point. The strict
        // comparison keeps the earlier offer when two are equally far.
        if (distance < nearestDistance)
        {
            nearest = primitive.CollisionManager;
            nearestDistance = distance;
        }
    };

    for (const Shared<CollisionShape>& shape : PushListBack)
    {
        // The last frame's shapes may have outlived their unit.
        if (!shape->CollisionManager || !HitRules::AssetOf(*shape).Has(CollisionShapeAsset::KANTSU_CHECK) ||
            UnitOf(*shape) == sourceUnit)
            continue;
        // The target competes at the line's end, so a blocker must be nearer to win: if `to` lies
        // at 10, a sphere touched at 4 blocks and one touched at 12 does not. Offering it again
        // for every shape changes nothing, as an equal distance never replaces the nearest.
        // Without any eligible shape it is not offered, and the result is null.
        if (targetPrimitive && targetPrimitive->Type == TYPE::SPHERE)
            offer(*targetPrimitive, to);
        for (const Shared<CollisionPrimitive>& primitive : shape->CollisionPrimitives)
        {
            MathExt::IntersectInfo onRay;
            MathExt::IntersectInfo onSphere;
            // Only spheres can block; capsules and cylinders in these shapes are passed over.
            if (primitive->Type == TYPE::SPHERE &&
                MathExt::FindIntersection(ray, radius, SorvaneLibrary::AgSphere(primitive->Pos0, primitive->Radius),
                                          onRay, onSphere))
                offer(*primitive, onSphere.pos);
        }
    }
    return nearest ? nearest->Unit : nullptr;
}
