// The iron maiden: two shells fly out beside the caught enemy and close on it from opposite sides along a shrinking
// spiral; where they meet, the cage shuts round it and strikes it twenty times. The host tells the guests whom the cage
// holds and how often it has struck.
#include "battle/shell/magic/ShlIronMaiden.h"

#include "battle/character/CharacterBase.h"
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/UnitManager.h"
#include "battle/framework/UnitUtil.h"
#include "battle/presentation/camera/CameraCtrl.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/framework/ShlActBase.h"
#include "battle/shell/framework/ShlSequence.h"
#include "core/fsm/Fsm.h"
#include "net/multi/sync/SkillMessages.h"

namespace iron_maiden_shells
{
constexpr const char* Cage = "efp_wnd01_34";
constexpr const char* Aura = "efp_ironmaiden_00";
// Only a starting value: StartSpiral replaces it with the measured distance before Spiral first
// reads Radius.
constexpr float SpiralRadius = 5;
constexpr float RadiusShrink = 0.05f; ///< Per frame.
constexpr float SpeedLoss = 0.005f;   ///< Per frame.
constexpr float SideReach = 2;        ///< How far beside the enemy each shell first flies.
constexpr float ReachWithoutTarget = 5;
constexpr float FocusScale = 6.2f;
constexpr float FocusLerp = 0.2f;

// Takes the handle by reference and empties it, so a later EffectPlay sees no effect and starts a
// new one. An empty handle is left as it is.
void Stop(VfxHandle& vfx)
{
    if (vfx)
        vfx->StopForce();
    vfx = {};
}
} // namespace iron_maiden_shells

ShlIronMaiden::ShlIronMaiden() : msgIronMaidenSync(New<MsgIronMaidenSync>()) {}

// The two sync handlers added here are removed in Final, and the pairs must stay matched.
void ShlIronMaiden::Init()
{
    ShlBase::Init();
    Count = 0;
    // The cage strikes the one it holds, and nobody else.
    if (AttachUnit && CollisionManager)
    {
        std::erase(CollisionManager->IgnoreList, AttachUnit);
        CollisionManager->ExclusiveList = {AttachUnit};
    }
    EffectPlay();
    TakeHip();
    SendUnitTurnSync.Add(this, &ShlIronMaiden::SendUnitTurnSyncIronMaiden);
    RecvUnitTurnSync.Add(this, &ShlIronMaiden::RecvUnitTurnSyncIronMaiden);
    Rno = RNO::INIT;
}

void ShlIronMaiden::Move()
{
    ShlBase::Move();
    if (!AttachUnit)
        return;
    Vec3 point = UnitUtil::ToDispPosition(DispPosition);
    Quat turn = UnitUtil::ToDispRotation(DispRotation, 1);
    // The cage stands HipHeight below the hip along the hip's own up axis, so its foot swings out
    // when the enemy leans. With the hip at height 1, an upright enemy puts the foot at 0; the
    // clamp keeps it from sinking under the ground.
    if (HipTrans)
    {
        turn = HipTrans->Rotation();
        point = HipTrans->Position() - (HipTrans->Rotation() * Vec3::Up).Normalized() * HipHeight;
        point.y = std::max(point.y, 0.0f);
    }
    if (Effect)
    {
        Effect->GetNode()->SetPosition(point);
        Effect->GetNode()->SetRotation(turn);
    }
    if (AuraEffect)
        AuraEffect->GetNode()->SetPosition(point);
    // The first Move only leaves INIT, so the death of the held unit is looked for from the second
    // Move on.
    if (Rno == RNO::INIT)
        Rno = RNO::MOVE;
    else if (Rno == RNO::MOVE && AttachUnit->IsDead)
        OnIdle();
}

void ShlIronMaiden::MoveAfter()
{
    ShlBase::MoveAfter();
    const Ref<UnitBase> target = TargetUnit();
    if (Effect && target)
    {
        if (const Ref<engine::Node> trans = target->FindTransform("Trans"))
            Effect->GetNode()->SetLocalScale(trans->LocalScale());
    }
    // The aura shows only while the target's action type is NONE; the cage itself stays visible.
    if (AuraEffect)
        AuraEffect->GetNode()->SetActive(target && target->ActionType() == ActionParam::ACTION_TYPE::NONE);
}

void ShlIronMaiden::Final()
{
    ShlBase::Final();
    EffectStop();
    if (msgIronMaidenSync)
        msgIronMaidenSync->releaseNetworkId();
    SendUnitTurnSync.Remove(this, &ShlIronMaiden::SendUnitTurnSyncIronMaiden);
    RecvUnitTurnSync.Remove(this, &ShlIronMaiden::RecvUnitTurnSyncIronMaiden);
}

bool ShlIronMaiden::OnAttack(HitInfo& mine, HitInfo& other)
{
    // A strike on an airborne enemy is refused before the base class sees it and before Count
    // rises, so it uses up none of the cage's strikes.
    if (AttachUnit && AttachUnit->LandType() == ActionParam::LAND_TYPE::AIR)
        return false;
    ShlBase::OnAttack(mine, other);
    if (++Count >= ATTACK_COUNT)
        OnIdle();
    return true;
}

void ShlIronMaiden::OverrideMyAttach()
{
    ShlBase::OverrideMyAttach();
    OnIdle();
}

// Each effect starts only when its handle is empty, so a repeated call does not double it.
// OnRessurrect relies on this after EffectStop has emptied both.
void ShlIronMaiden::EffectPlay()
{
    if (!AttachUnit)
        return;
    if (!Effect)
        Effect =
            VfxSystem::Instance()->Play(iron_maiden_shells::Cage, AttachUnit->GetNode(), AttachUnit->DeltaTimeCtrl);
    if (!AuraEffect)
    {
        AuraEffect =
            VfxSystem::Instance()->Play(iron_maiden_shells::Aura, AttachUnit->GetNode(), AttachUnit->DeltaTimeCtrl);
        if (AuraEffect)
            AuraEffect->AliveInactive = true;
    }
}

void ShlIronMaiden::EffectStop()
{
    iron_maiden_shells::Stop(Effect);
    iron_maiden_shells::Stop(AuraEffect);
}

// Ends the cage for every cause: strikes used up, the held unit dead, the attachment overridden or
// the host's word. Count is forced to ATTACK_COUNT so that after an early end the host's next
// message still makes the guests end theirs. The state check keeps a repeated call from entering
// Idle again.
void ShlIronMaiden::OnIdle()
{
    Count = ATTACK_COUNT;
    if (Fsm && Fsm->CurrentState().Name != "Idle")
        Fsm->ShiftState("Idle");
    EffectStop();
    KillRequest();
    Rno = RNO::IDLE;
}

// Runs on a guest for each message whose count is below ATTACK_COUNT, so it must change nothing on
// a cage already moving. Only a dead cage gets its effects back and is resurrected.
void ShlIronMaiden::OnRessurrect()
{
    if (Fsm && Fsm->CurrentState().Name != "Move")
        Fsm->ShiftState("Move");
    Rno = RNO::MOVE;
    if (IsDead)
    {
        EffectPlay();
        ShlResurrect();
    }
}

// Moves the cage to another unit. The hip and both collision lists belong to the unit held, so
// they have to change together with the attachment.
void ShlIronMaiden::OnAttach(Ref<UnitBase> unit)
{
    Attach(unit);
    TakeHip();
    if (CollisionManager)
    {
        std::erase(CollisionManager->IgnoreList, unit);
        CollisionManager->ExclusiveList = {unit};
    }
}

void ShlIronMaiden::SendUnitTurnSyncIronMaiden()
{
    const Ref<GameMain> game = GameMain::Instance();
    if (!msgIronMaidenSync || !game->IsMulti || !game->IsMaster)
        return;
    // A UID of 0 stands for nobody held, and the guests then keep the unit they have.
    msgIronMaidenSync->UID = static_cast<uint16_t>(AttachUnit ? AttachUnit->UID : 0);
    // The count travels as one byte; unclamped, 300 would arrive as 44.
    msgIronMaidenSync->count = static_cast<uint8_t>(std::clamp(Count, 0, 255));
    msgIronMaidenSync->send(false, true);
}

void ShlIronMaiden::RecvUnitTurnSyncIronMaiden()
{
    const Ref<GameMain> game = GameMain::Instance();
    if (!msgIronMaidenSync || !game->IsMulti || game->IsMaster)
        return;
    for (int index = 0; index < msgIronMaidenSync->getReceiveDataNum(); ++index)
    {
        if (!msgIronMaidenSync->receiveDataToClass(index, false))
            continue;
        // Cut to 16 bits like the UID in the message; otherwise a larger UID would never match and
        // the cage would be attached anew each time.
        const uint16_t held = static_cast<uint16_t>(AttachUnit ? AttachUnit->UID : 0);
        if (msgIronMaidenSync->UID != 0 && msgIronMaidenSync->UID != held)
        {
            // If no unit in this line has the UID, the attachment stays as it was, but the count
            // below is still taken over.
            for (const Ref<UnitBase>& unit : UnitManager::Instance()->UnitsOf(UnitManager::MOVE_LINE::PLAYER))
            {
                if (unit && static_cast<uint16_t>(unit->UID) == msgIronMaidenSync->UID)
                {
                    OnAttach(unit);
                    break;
                }
            }
        }
        // The host's count replaces whatever the guest counted in OnAttack, so a guest that ended
        // its cage too early revives it here.
        Count = msgIronMaidenSync->count;
        if (Count < ATTACK_COUNT)
            OnRessurrect();
        else
            OnIdle();
    }
    // Clears the messages that could not be read as well, so none is applied again at the next
    // turn.
    msgIronMaidenSync->deleteReceiveDataAll();
}

// The hip height is measured once, at the moment of the call, and Move subtracts that same length
// from then on. Call it again whenever AttachUnit changes.
void ShlIronMaiden::TakeHip()
{
    HipTrans = AttachUnit ? AttachUnit->FindTransform("Hip") : nullptr;
    HipHeight = HipTrans ? HipTrans->Position().y : 0;
}

/// One of the two shells that shut the cage: it flies to a point beside the enemy, then circles it on a shrinking
/// spiral, the second the other way round; where the spiral closes the first makes the cage.
class ShlActIronMaidenMove : public ShlActBase
{
public:
    // INIT flies straight to DstPos, MOVE circles inwards, and END lasts until the next Move,
    // which ends the action.
    enum class RNO
    {
        INIT,
        MOVE,
        END,
    };

    void Init() override
    {
        ShlActBase::Init();
        TargetPos = DstPos = Vec3::Zero;
        Radius = iron_maiden_shells::SpiralRadius;
        const Ref<UnitBase> target = Unit->TargetUnit();
        const Ref<PlayerBase> caster = Shl()->ParentUnit.As<PlayerBase>();
        const float side = IsFirst() ? 1 : -1;
        const float speed = ActParam->ActionPhysicsParam.SpeedXZ.Value;
        // Aims beside the enemy, not at it. From the origin with the enemy at (0, 0, 10), the
        // first shell heads for (2, 0, 10) and the second for (-2, 0, 10).
        if (target && target != Shl()->ParentUnit)
        {
            TargetPos = target->Position;
            Vec3 d = TargetPos - Unit->Position;
            const Vec3 s = engine::Cross(Vec3::Up, d).Normalized();
            d = d + s * (iron_maiden_shells::SideReach * side);
            DstPos = Unit->Position + d;
            Unit->Velocity = d.Normalized() * speed;
            Speed = speed;
        }
        else if (target && caster)
        {
            TargetPos = target->Position;
            const Vec3 f = caster->FlickDir.Normalized();
            const Vec3 s = engine::Cross(Vec3::Up, f).Normalized();
            Vec3 d = f + s * (iron_maiden_shells::SideReach * side);
            // Velocity needs a direction, so Forward stands in when the flick and the side step
            // add up to nothing.
            if (d.LengthSquared() == 0)
                d = Vec3::Forward;
            DstPos = Unit->Position + d;
            Unit->Velocity = d.Normalized() * speed;
            Speed = speed;
        }
        else if (caster)
            TargetPos = Unit->Position + caster->FlickDir * iron_maiden_shells::ReachWithoutTarget;
        Rno = RNO::INIT;
    }

    void Move() override
    {
        ShlActBase::Move();
        switch (Rno)
        {
        case RNO::INIT:
            // The product turns negative once DstPos lies behind the shell, so a step that
            // overshoots the point still starts the spiral.
            if (engine::Dot(Unit->Velocity, DstPos - Unit->Position) < 0)
                StartSpiral();
            break;
        case RNO::MOVE: Spiral(); break;
        case RNO::END: EndAction(); break;
        }
    }

    Vec3 TargetPos{};
    Vec3 DstPos{};
    float Speed = 0;
    float Radius = iron_maiden_shells::SpiralRadius;
    RNO Rno = RNO::INIT;

private:
    // A shell with no parameter counts as the first, so a shell set up alone still makes the cage.
    bool IsFirst() const { return Shl()->IntParam.empty() || Shl()->IntParam.front() == 0; }

    void StartSpiral()
    {
        Rno = RNO::MOVE;
        // Starting from the true distance avoids a jump. About 2 beside the enemy, at 0.05 a
        // frame, the spiral closes in some 40 frames.
        Radius = engine::Distance(Unit->Position, TargetPos);
        Speed = Unit->Velocity.Length();
        if (const Ref<CameraCtrl> camera = CameraCtrl::Instance())
            camera->SetCamera("FocusUnit", Unit->TargetUnit(), Vec3::Zero, iron_maiden_shells::FocusLerp,
                              iron_maiden_shells::FocusLerp, iron_maiden_shells::FocusScale);
    }

    void Spiral()
    {
        Radius -= iron_maiden_shells::RadiusShrink * DeltaTime60;
        if (Radius < 0)
        {
            Rno = RNO::END;
            Unit->Position = TargetPos;
            Unit->Velocity = Vec3::Zero;
            // Both shells get here, so only the first may create the cage; otherwise there would
            // be two.
            if (IsFirst() && !ActParam->Shl.empty())
                ShlBase::CreateShl(ActParam->Shl.front()->ShlSetup, Vec3::Zero, Quat::Identity, {}, Shl()->ParentUnit,
                                   Shl(), Unit->TargetUnit());
            return;
        }
        const Vec3 r = TargetPos - Unit->Position;
        // Flying along the tangent carries the shell outside the shrinking circle, so it is pulled
        // back onto it and turned to the new tangent. At distance 2.1 with Radius 1.95 it is set
        // down at 1.95. The sign of Speed sends the two shells round in opposite directions.
        if (r.Length() > Radius)
        {
            Unit->Position = TargetPos - r.Normalized() * Radius;
            Unit->Velocity = engine::Cross(Vec3::Up, r.Normalized()) * (IsFirst() ? Speed : -Speed);
        }
        // Stops at zero, since a negative speed would turn the shell back along its circle.
        Speed = std::max(Speed - iron_maiden_shells::SpeedLoss * DeltaTime60, 0.0f);
    }
};

/// The spent cage, which keeps to its unit's pose until it goes.
class ShlActIronMaidenIdle : public ShlActBase
{
public:
    void Move() override
    {
        ShlActBase::Move();
        if (const Ref<UnitBase> unit = Shl()->AttachUnit)
        {
            // The busy state is passed on along with the rotation; the position is not touched
            // here.
            Unit->SetBusy(unit->Busy());
            Unit->Rotation = unit->Rotation;
        }
    }
};

REFLECT(ShlIronMaiden, ShlBase, FIELDS(Count));
REFLECT(ShlActIronMaidenMove, ShlActBase);
REFLECT(ShlActIronMaidenIdle, ShlActBase);
