/*
 * Lobs an arrow along an arc that is worked out before it leaves. The shell's Init chooses a
 * target and the aim height, and the flight's Init turns these into a destination and a launch
 * speed, so the shell must be set up first. Move then steps WorldPos through display space and
 * copies it back to Position. The collision shapes come on once the arrow is falling and near the
 * aim height, and reaching the ground ends the action.
 */
#include "battle/shell/arrow/ShlArchArrow.h"

#include "battle/character/PlayerBase.h"
#include "battle/collision/arena/BgCollision.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/UnitUtil.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"

REFLECT(ShlArchArrow, ShlBase);
REFLECT(ShlActArchArrowMove, ShlActBase);

namespace shl_arch_arrow
{
constexpr float DefaultStickHeight = 2;
// How far above the aim point the shapes come on, and how far above it a hit still counts.
constexpr float ArmingHeight = 0.5f;
constexpr float HitHeight = 1;
} // namespace shl_arch_arrow

void ShlArchArrow::Init()
{
    ShlBase::Init();
    // FindEnemy sets a target only when it finds one, so an old one is cleared first.
    SetTargetUnit(nullptr);
    Stick_y = shl_arch_arrow::DefaultStickHeight;
    Player = ParentUnit.As<PlayerBase>();
    IsAutoMode = Player && Player->IsAngleAssist();
    if (Player)
    {
        // Copied before the aim assist runs, because FindEnemy may turn the archer's own FlickDir.
        FlickDir = Player->FlickDir;
        MaxDist *= Player->FlickLevel;
    }
    if (IsAutoMode)
    {
        FindEnemy(MaxAngle, MinDist, MaxDist);
        TargetHead = TargetUnit() ? TargetUnit()->FindTransform("Head") : nullptr;
    }
    if (TargetHead)
    {
        Stick_y = TargetHead->Position().y;
    }
    WorldPos = UnitUtil::ToDispPosition(Position);
}

// Measures the angle to each living enemy's head, or to its position if it has no head node. The
// angle limit is inclusive, both distance limits are exclusive, and on equal angles the first one
// found stays. Player must be set, which Init ensures through IsAutoMode.
void ShlArchArrow::FindEnemy(float maxAngle, float minDistance, float maxDistance)
{
    Ref<CharacterBase> best;
    float bestAngle = 0;
    for (const Ref<UnitBase>& candidate : Player->TargetableEnemyUnits())
    {
        if (!candidate || candidate->IsDead)
        {
            continue;
        }
        const Ref<engine::Node> head = candidate->FindTransform("Head");
        const Vec3 aim = head ? UnitUtil::FromDispPosition(head->Position()) : candidate->Position;
        const float angle = engine::Angle(Player->FlickDir, (aim - Player->Position).Normalized());
        const float distance = engine::Distance(candidate->Position, Player->Position);
        if (angle <= maxAngle && distance > minDistance && distance < maxDistance && (!best || angle < bestAngle))
        {
            best = candidate.As<CharacterBase>();
            bestAngle = angle;
        }
    }
    if (best)
    {
        SetTargetUnit(best);
        Player->FlickDir = (best->Position - Player->Position).Normalized();
    }
}

void ShlActArchArrowMove::Init()
{
    ShlActBase::Init();
    Arrow = Unit.As<ShlArchArrow>();
    Arrow->Velocity = Vec3::Zero;
    CollisionSet = false;
    Waited = 0;

    // The wall check comes before the speed, so a blocked shot flies a shorter arc in the same
    // time.
    Destination = StopAtWall(AimPoint());
    Arrow->Destination = Destination;
    Arrow->TargetPos = Destination;
    Arrow->Player->TargetPos = Arrow->Player->Position;

    Speed = (Destination - Arrow->WorldPos) / MoveTime;
    // Solves height = speed * t + MoveAccY * t * t / 2 for a start at height 0. A ground target
    // with the default 2 seconds and -9.8 gives 9.8 upwards.
    Speed.y = Destination.y / MoveTime - MoveAccY * MoveTime / 2;
    Rno = RNO::WAIT;
}

// Under flick assist a target is aimed at exactly, by its joint. Otherwise a target gives only the
// direction, and the flick sets the distance.
Vec3 ShlActArchArrowMove::AimPoint() const
{
    const PlayerBase& archer = *Arrow->Player;
    const Ref<UnitBase> target = Arrow->TargetUnit();
    if (target && archer.IsFlickAssist())
    {
        const Ref<engine::Node> joint = target->FindTransform(target->IsBigchef() ? "Hip" : "Head");
        return joint ? joint->Position() : UnitUtil::ToDispPosition(target->Position);
    }
    const Vec3 direction = target ? (target->Position - archer.Position).Normalized() : Arrow->FlickDir;
    const float distance = engine::Lerp(Arrow->MinDist, Arrow->MaxDist, archer.FlickLevel);
    return UnitUtil::ToDispPosition(archer.Position + direction * distance);
}

// The test runs from the archer, not from the arrow, and in battle space, so the destination is
// converted for it and the hit point converted back.
Vec3 ShlActArchArrowMove::StopAtWall(Vec3 destination) const
{
    const UnitSetup& setup = *Arrow->UnitSetup;
    const Vec3 offset{0, 0, setup.BgCollisionOfsZ};
    BgHitInfo wall;
    const bool meetsWall =
        BgCollision::Instance()->IsHit(Arrow->Player->Position + offset,
                                       UnitUtil::FromDispPosition(destination) + offset, setup.BgCollisionSize, wall);
    return meetsWall ? UnitUtil::ToDispPosition(wall.HitPos) : destination;
}

void ShlActArchArrowMove::Move()
{
    ShlActBase::Move();
    if (Rno == RNO::WAIT)
    {
        Waited += DeltaTime60 / GameMain::FPS;
    }
    // With WaitTime 0 this already holds on the first Move. That frame only starts the trail; the
    // arrow moves from the next one.
    if (Rno == RNO::WAIT && Waited >= WaitTime)
    {
        Rno = RNO::UP;
        if (!Arrow->ArrowEfcName.empty())
        {
            Arrow->ArrowEfc = VfxSystem::Instance()->Play(Arrow->ArrowEfcName, Arrow->GetNode(), Arrow->DeltaTimeCtrl);
        }
        PlaceTrail();
    }
    else if (Rno != RNO::WAIT)
    {
        Fly();
    }
    Arrow->Position = UnitUtil::FromDispPosition(Arrow->WorldPos);
}

void ShlActArchArrowMove::Fly()
{
    const float seconds = DeltaTime60 / GameMain::FPS;
    Arrow->StickDir = Speed.Normalized();
    Speed.y += MoveAccY * seconds;
    Arrow->WorldPos += Speed * seconds;
    PlaceTrail();
    if (Speed.y < 0)
    {
        Rno = RNO::DOWN;
    }
    // Checked only on the way down, or the low start of the arc would arm the arrow. With Stick_y
    // 2 the shapes come on at 2.5 or lower. The ground test sits inside, so a long step from above
    // 2.5 to below 0 still arms first.
    if (Rno == RNO::DOWN && Arrow->WorldPos.y <= Arrow->Stick_y + shl_arch_arrow::ArmingHeight)
    {
        BecomeHarmful();
        if (Arrow->WorldPos.y <= 0)
        {
            OnStickGround();
        }
    }
}

void ShlActArchArrowMove::PlaceTrail() const
{
    if (Arrow->ArrowEfc)
    {
        const Ref<engine::Node> trail = Arrow->ArrowEfc->GetNode();
        trail->SetPosition(Arrow->WorldPos);
        trail->SetRotation(Quat::LookRotation(Speed.Normalized()));
        trail->SetLocalScale(Vec3::One * Arrow->VfxScale);
    }
}

void ShlActArchArrowMove::BecomeHarmful()
{
    if (std::exchange(CollisionSet, true) || ActParam->CollisionSequencePool.empty())
    {
        return;
    }
    Arrow->CollisionManager->SetCollisionSequence(ActParam->CollisionSequencePool.front());
    if (const Ref<UnitBase> target = Arrow->TargetUnit())
    {
        Arrow->CollisionManager->ExclusiveList.push_back(target);
    }
}

void ShlActArchArrowMove::OnStickGround()
{
    // Move copies WorldPos only after Fly returns, but an override that calls this method may need
    // Position at once, for instance to report where the arrow stuck.
    Arrow->Position = UnitUtil::FromDispPosition(Arrow->WorldPos);
    Arrow->Velocity = Vec3::Zero;
    EndAction();
}

bool ShlActArchArrowMove::OnAttack(HitInfo&, HitInfo&)
{
    return Arrow->WorldPos.y <= Arrow->Stick_y + shl_arch_arrow::HitHeight;
}

void ShlActArchArrowMove::Final()
{
    ShlActBase::Final();
    // BecomeHarmful put the target on this list, and the next action must not inherit it.
    Unit->CollisionManager->ExclusiveList.clear();
}
