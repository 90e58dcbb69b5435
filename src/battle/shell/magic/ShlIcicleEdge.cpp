/*
 * Handles two kinds of shell: a shard that stores the struck point, target and heading when it
 * hits, and the icicles that fall afterwards. Each icicle steps through its own states in Move,
 * held until DropOk is set, then delayed by its number, then falling until it reaches the ground.
 * It reports to its state machine through the CanHit and IsActionEnd parameters. Its number, speed
 * and trigger height are inputs, and Init already reads the first two.
 */
#include "battle/shell/magic/ShlIcicleEdge.h"

#include "battle/character/CharacterBase.h"
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/shape/CollisionShape.h"
#include "battle/framework/UnitUtil.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "core/fsm/Fsm.h"
#include "core/math/MathExt.h"

#include <numbers>

namespace shl_icicle_edge
{
constexpr const char* BodyEffect = "efp_iceedge_02";
constexpr const char* LandEffect = "efp_iceedge_03";
constexpr float EffectHeight = 1.5f; ///< The body effect hangs this far above the icicle's point.
constexpr float WideShape = 1;       ///< A boss shape wider than this gives a point on its near side.
constexpr float FallStart = 0.001f;
constexpr float FallGrowth = 0.18f;
constexpr float EnemyIcicleScale =
    0.45f; ///< An enemy's rain packs thirteen icicles into a tighter ring than the skill.
} // namespace shl_icicle_edge

REFLECT(ShlIcicleEdge, ShlBase, FIELDS(HitCollisionCenterPos, MoveAngle));
REFLECT(ShlIcicleEdgeDrop, ShlBase, FIELDS(MyNumber, ShlNum, DropOk, Legendary, Spd, TriggerHeight));

void ShlIcicleEdge::Init()
{
    ShlBase::Init();
    DropShlList.clear();
}

bool ShlIcicleEdge::OnAttack(HitInfo& mine, HitInfo& other)
{
    ShlBase::OnAttack(mine, other);
    // StruckPoint reads the unit's position without a test of its own, so a hit without a unit
    // must leave here.
    if (!other.Unit)
        return true;
    HitCollisionCenterPos = StruckPoint(other, Position);
    SetTargetUnit(other.Unit);
    MoveAngle = HeadingOf(Velocity);
    return true;
}

float ShlIcicleEdge::HeadingOf(Vec3 velocity)
{
    const float angle = engine::Angle(Vec3::Forward, velocity.Normalized());
    // The angle alone can't tell left from right, so the sign of X decides: +X gives 90, -X gives
    // 270.
    return velocity.x <= 0 ? 360 - angle : angle;
}

Vec3 ShlIcicleEdge::StruckPoint(const HitInfo& other, Vec3 from)
{
    const Ref<CharacterBase> character = other.Unit.As<CharacterBase>();
    if (!character || !character->IsBossSize() || !other.CollisionPrimitive)
        return other.Unit->Position;
    const CollisionPrimitive& shape = *other.CollisionPrimitive;
    if (shape.Radius < shl_icicle_edge::WideShape)
        return shape.Pos0;
    // The point lies one unit inside the surface that faces the shard. With radius 3, a centre at
    // X 10 and the shard at X 0, it is X 8. At radius 1 the shift is zero, which meets the case
    // above.
    return shape.Pos0 - (shape.Pos0 - from).Normalized() * (shape.Radius - shl_icicle_edge::WideShape);
}

void ShlIcicleEdgeDrop::Init()
{
    ShlBase::Init();
    timer = 0;
    waitTime = WaitTime;
    // Frames between one icicle's fall and the next. With thirteen icicles, number 3 waits 10 + 8
    // * 3 = 34 frames after release, or 22 from level 3 on.
    dropSpan = Level < 3 ? 8 : 4;
    // A quarter turn for each number: 0 faces +X, 1 faces +Z, and number 4 is back at +X.
    const float turn = static_cast<float>(MyNumber) * std::numbers::pi_v<float> / 2;
    RandomVec = Vec3{std::cos(turn), 0, std::sin(turn)}.Normalized();
    // DropOk keeps its value: a new icicle starts held, and the last of a rain may be released before its line
    // initialises it.
    rno = RNO::INIT;
    acceleration = Spd;
    LandEffectPlayed = false;
    efc1 = {};
    efc0 = VfxSystem::Instance()->Play(shl_icicle_edge::BodyEffect, GetNode(), DeltaTimeCtrl);
    if (efc0 && !ParentUnit.As<PlayerBase>())
        efc0->GetNode()->SetLocalScale(Vec3::One * shl_icicle_edge::EnemyIcicleScale);
    if (!Legendary)
    {
        if (efc0)
        {
            // A plain icicle's effect is tied to its node here; a legendary one has no such tie
            // and relies on PlaceEffect each frame.
            efc0->PositionOffset = {0, shl_icicle_edge::EffectHeight, 0};
            efc0->SetConstraintTarget(GetNode());
        }
        Rotation = MathExt::LookAtYZ(Rotation, Vec3::Up, RandomVec);
    }
}

void ShlIcicleEdgeDrop::Move()
{
    ShlBase::Move();
    const bool isPlayers = ParentUnit && ParentUnit.As<PlayerBase>();
    if (!isPlayers || Legendary)
        PlaceEffect();
    const float dt = DeltaTime60();
    switch (rno)
    {
    case RNO::INIT:
        Velocity = {};
        rno = RNO::WAIT;
        break;
    case RNO::WAIT:
        if (!DropOk)
            break;
        timer += dt;
        if (timer >= DropDelay())
            rno = RNO::DROP;
        break;
    case RNO::DROP: Fall(dt); break;
    case RNO::STICK:
        if (++timer >= StickFrames)
        {
            rno = RNO::END;
            Fsm->SetParameter("IsActionEnd", true);
        }
        break;
    case RNO::END: break;
    }
}

void ShlIcicleEdgeDrop::Fall(float dt)
{
    // Speed takes the present acceleration before that grows. At one frame per step, a Spd of 1
    // downwards gives 0.001, then 0.00218, as the acceleration has risen to 1.18.
    Velocity += acceleration * (shl_icicle_edge::FallStart * dt);
    acceleration += acceleration * (shl_icicle_edge::FallGrowth * dt);
    if (Position.y <= TriggerHeight)
        Fsm->SetParameter("CanHit", true);
    // The icicle stays below this height for the rest of its fall, so without the flag the effect
    // would start again each frame.
    if (Position.y <= LandHeight && !LandEffectPlayed)
    {
        efc1 = VfxSystem::Instance()->Play(shl_icicle_edge::LandEffect, GetNode(), DeltaTimeCtrl);
        if (efc1)
            efc1->GetNode()->SetPosition(UnitUtil::ToDispPosition(Position.Flat()));
        LandEffectPlayed = true;
    }
    if (Position.y > 0)
        return;
    // The same timer measured the wait; left as it was, it would cut the stick short.
    timer = 0;
    rno = RNO::STICK;
    Velocity = {};
    if (efc0)
        efc0->Stop();
    efc0 = {};
}

void ShlIcicleEdgeDrop::PlaceEffect() const
{
    if (!efc0)
        return;
    efc0->GetNode()->SetPosition(UnitUtil::ToDispPosition(Position + Vec3{0, shl_icicle_edge::EffectHeight, 0}));
    efc0->GetNode()->SetRotation(MathExt::LookAtYZ(Rotation, -Spd.Normalized(), Vec3::Forward));
}

void ShlIcicleEdgeDrop::Final()
{
    // An icicle whose parent is not an icicle edge has no list to leave.
    if (const Ref<ShlIcicleEdge> edge = ParentShl.As<ShlIcicleEdge>())
        std::erase(edge->DropShlList, Ref<ShlIcicleEdgeDrop>(this));
    // Landing has already emptied this handle, so the stop matters for an icicle that ends before
    // it reaches the ground.
    if (efc0)
        efc0->Stop();
    efc0 = {};
    ShlBase::Final();
}
