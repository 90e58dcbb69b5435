/*
 * Finds routes for a character and moves it by force, either dragged by another unit or spun in
 * place. Routes come from PathManager, at once through CreateRouteAtOnePush or through
 * CreateRoute, isCreateRoute and getRoute in that order. SetDraggingCharacter stores a drag that
 * MoveDragging plays back step by step, and SetSpinUnit does the same for SpinUnit. A drag or spin
 * step marks the character busy and can override its action type.
 */
#include "battle/character/CharacterBase.h"

#include "battle/character/DeltaTimeCtrl.h"
#include "battle/character/HitInfo.h"
#include "battle/collision/arena/BgCollision.h"
#include "battle/collision/arena/PathManager.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/UnitUtil.h"
#include "battle/framework/records/CharacterModelSetup.h"
#include "battle/framework/records/UnitSetup.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"

#include <optional>

bool CharacterBase::CreateRouteAtOnePush(Ref<UnitBase> target)
{
    if (!CreateRouteAtOnePush(this, target))
        return false;
    if (const Ref<PathManager> finder = PathManager::Instance())
        finder->getRoute(Route);
    return true;
}

// Without a PathManager this succeeds with an empty Route, whereas the CreateRoute calls fail.
bool CharacterBase::CreateRouteAtOnePush(Ref<UnitBase> from, Ref<UnitBase> to)
{
    Route.clear();
    const Ref<PathManager> finder = PathManager::Instance();
    return !finder || finder->crateRouteAtOnePush(from, to);
}

bool CharacterBase::CreateRoute(Ref<UnitBase> target)
{
    return CreateRoute(this, target);
}

bool CharacterBase::CreateRoute(Ref<UnitBase> from, Ref<UnitBase> to)
{
    const Ref<PathManager> finder = PathManager::Instance();
    return finder && finder->createRoute(from, to);
}

bool CharacterBase::CreateRoute(Vec3 to)
{
    return CreateRoute(this, to);
}

bool CharacterBase::CreateRoute(Ref<UnitBase> from, Vec3 to)
{
    const Ref<PathManager> finder = PathManager::Instance();
    return finder && finder->createRoute(from, to);
}

bool CharacterBase::isCreateRoute() const
{
    const Ref<PathManager> finder = PathManager::Instance();
    return finder && finder->isMakeEnd();
}

// The finder is reset only after its result has been taken.
void CharacterBase::getRoute()
{
    Route.clear();
    if (const Ref<PathManager> finder = PathManager::Instance())
    {
        finder->getRoute(Route);
        finder->resetRoute();
    }
}

Vec3 CharacterBase::GetNextPosition(float distance)
{
    return PathManager::Instance() ? PathManager::getNextPosition(Position, Route, distance) : Vec3::Zero;
}

float CharacterBase::RouteLength() const
{
    const Ref<PathManager> finder = PathManager::Instance();
    return finder ? finder->getRouteLength(Position, Route) : 0;
}

bool CharacterBase::IsNoVacuum()
{
    return NoVacuum || IsTrap();
}

void CharacterBase::SetDraggingCharacter(Ref<UnitBase> attacker, Vec3 velocity, float time, float bossRate,
                                         bool footStamp, bool useNoVacuum, bool isLerp, std::optional<Vec3> endVelocity)
{
    // Stored even when the drag is refused; the other drag values then stay those of an earlier
    // drag.
    UseIsNoVacuum = useNoVacuum;
    if (UseIsNoVacuum && IsNoVacuum())
        return;

    DraggingVec = velocity;
    DraggingEndVec = endVelocity.value_or(Vec3::Zero);
    DraggingTime = DraggingTimer = time;
    BossDraggingRate = bossRate;
    UseFootStamp = footStamp;
    IsLerpDragging = isLerp;
    // OnDamage compares the next attacker with this unit, so a drag also affects whether
    // TotalDamage starts over.
    if (time > 0)
        AttackerUnit = CasterOf(attacker);
}

void CharacterBase::MoveDragging()
{
    if (!IsDragging())
    {
        MoveUnitForceFinal();
        return;
    }
    // The timer runs from DraggingTime down to 0, so the velocity fades from DraggingVec to
    // DraggingEndVec: with 5 of 10 left it is the mean of both.
    MoveUnitForce(IsLerpDragging ? engine::Lerp(DraggingEndVec, DraggingVec, DraggingTimer / DraggingTime)
                                 : DraggingVec);
    DraggingTimer -= DeltaTime60();
}

void CharacterBase::MoveUnitForce(Vec3 velocity)
{
    if (UseFootStamp && LandType() == ActionParam::LAND_TYPE::LAND)
        setMoveUnitFootstamp(velocity);
    if (IsBossSize() && Ref<CharacterBase>(this).As<EnemyBase>())
        velocity *= BossDraggingRate;

    // A character that is dragged into a wall slides along it.
    BgHitInfo wall;
    const Ref<BgCollision> arena = BgCollision::Instance();
    // The test looks ahead by the whole velocity, while the step below is scaled by the frame's
    // delta time.
    if (arena && arena->IsHit(Position, Position + velocity, WallRadius(), wall, this))
    {
        // Velocity (3, 0, 4) against normal (0, 0, -1) has the tangent (1, 0, 0) and becomes (3,
        // 0, 0). The tangent's sign does not matter, as it enters twice.
        const Vec3 tangent = WallTangent(wall);
        velocity = tangent * engine::Dot(velocity, tangent);
    }

    Position += velocity * DeltaTime60();
    InstantBusy = true;
    if (ActionType() == ActionParam::ACTION_TYPE::NONE)
        InstantActionType = ActionParam::ACTION_TYPE::MOVE;
}

Vec3 CharacterBase::WallTangent(const BgHitInfo& contact)
{
    return {-contact.HitNormal.z, 0, contact.HitNormal.x};
}

void CharacterBase::MoveUnitForceFinal()
{
    DropVfx(VacuumFootstampVfx);
    DraggingTimer = 0;
}

void CharacterBase::setMoveUnitFootstamp(Vec3 velocity)
{
    // Made on the first call and then reused; if Play yields nothing, the next call tries again.
    if (!VacuumFootstampVfx)
    {
        const std::string name = IsBossSize() ? "efp_tractorsmokeboss_00" : "efp_tractorsmoke_00";
        const Vec3 scale = Vec3::One * CharacterModelSetup()->getVfxScale(name);
        const Ref<engine::Node> root = FindTransform("Root");
        VacuumFootstampVfx =
            VfxSystem::Instance()->Play(name, root, Vec3::Zero, Quat::Identity, scale, DeltaTimeCtrl, false);
        if (!VacuumFootstampVfx)
            return;
        VacuumFootstampVfx->SetConstraintTarget(root);
        VacuumFootstampVfx->IgnoreParentScale = true;
    }

    // A velocity near zero has no direction, so the smoke keeps its last one.
    if (velocity.Length() >= 0.0001f)
        VacuumFootstampVfx->RotationOffset = Quat::AngleAxis(YawTo(velocity), Vec3::Up);
}

float CharacterBase::YawTo(Vec3 direction) const
{
    const float angle = engine::Angle(Forward(), direction);
    // The angle between two vectors has no sign; the y of the cross product supplies it.
    return engine::Cross(Forward(), direction).y < 0 ? -angle : angle;
}

void CharacterBase::SetSpinUnit(float angle, float frame)
{
    if (!CanSpin() || frame <= 0)
        return;

    // Slowing evenly from twice the mean speed turns by exactly the angle.
    CurrentAngle = 0;
    SpinAngle = angle;
    SpinFrame = frame;
    // An angle of 180 in 30 frames gives a start velocity of 12 and a friction of 0.4, and 12 * 30
    // - 0.5 * 0.4 * 30 * 30 is 180 again.
    SpinVelocity = 2 * angle / frame;
    SpinFriction = SpinVelocity / frame;
}

void CharacterBase::SpinUnit()
{
    const float dt = DeltaTime60();
    // The friction term covers the slowdown within the step, so the total turn does not depend on
    // the frame length. Callers must stop once SpinFrame is used up: past it the velocity turns
    // negative and the turn would run back.
    const float step = SpinVelocity * dt - 0.5f * SpinFriction * dt * dt;
    CurrentAngle += step;

    // The turn is made in display space, where it looks even.
    const Vec3 turned = Quat::AngleAxis(step, Vec3::Up) * UnitUtil::ToDispPosition(Forward());
    FaceTo(UnitUtil::FromDispPosition(turned));
    DispRotation = Rotation;
    SpinVelocity -= SpinFriction * dt;
    SpinFrame -= dt;

    AngularVelocity = Vec3::Zero;
    InstantFlag |= FORCE_TRAP;
    InstantBusy = true;
    TurnMode = ActionParam::TURN_MODE::NONE;
    InstantActionType = ActionParam::ACTION_TYPE::BLOWN;
}
