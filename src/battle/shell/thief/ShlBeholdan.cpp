/*
 * Gives the eye its physics, its element, its count of hits and its share in the network sync,
 * while the beholdan acts drive it from state to state. A blow or a strike sets velocity and spin,
 * then shifts the flow to the rolling state. Move must run each frame, since it records the
 * velocity and clears the IsReflect flag that a clash of two eyes relies on. Death goes through
 * removeBeholdan, whose flow parameter leads to ActDie and the host's message. Received records
 * overwrite the local eye and can even bring it back to life.
 */
#include "battle/shell/thief/ShlBeholdan.h"

#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/arena/StickArrowWallCtrl.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/collision/status/StatusManager.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/UnitUtil.h"
#include "battle/framework/act/AttackParam.h"
#include "battle/presentation/camera/CameraCtrl.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/arrow/ShlArrow.h"
#include "battle/shell/thief/ShlCatBumper.h"
#include "battle/stage/StageCtrl.h"
#include "core/fsm/Fsm.h"
#include "net/multi/sync/SkillMessages.h"

REFLECT(BeholdanAdjustParam::Param, void, FIELDS(StatusAilmentRate));
REFLECT(BeholdanAdjustParam, SkillAdjustParam, FIELDS(lv1, lv2, lv3, lv4));
REFLECT(ShlBeholdan, ShlBase);

namespace shl_beholdan
{
constexpr float Friction = 0.002f;
constexpr float FrozenFriction = 0.001f;
constexpr float SpinFriction = 0.1f;
constexpr float BurningValue = 100;
constexpr const char* MoveState = "Move";
constexpr const char* IdleState = "Idle";

bool IsHostOfMulti()
{
    return GameMain::Instance()->IsMulti && GameMain::Instance()->IsMaster;
}

/// Plays an effect that rides on the eye under its own time.
VfxHandle PlayOn(ShlBeholdan& eye, const char* name, float scale)
{
    // The constraint keeps the effect on the eye after it is first placed. Parent scale is
    // ignored, so the given scale is the effect's own.
    VfxHandle vfx = VfxSystem::Instance()->Play(name, eye.GetNode(), eye.DeltaTimeCtrl);
    if (vfx)
    {
        vfx->GetNode()->SetPosition(eye.GetNode()->Position());
        vfx->ScaleOffset = Vec3::One * scale;
        vfx->SetConstraintTarget(eye.GetNode());
        vfx->IgnoreParentScale = true;
    }
    return vfx;
}

// The handle must be emptied as well as stopped, because BumpCatBumper takes an empty AtkUpVfx as
// leave to play the effect again. An empty handle is accepted, so Final may follow removeBeholdan.
void StopAndClear(VfxHandle& vfx)
{
    if (vfx)
        vfx->Stop();
    vfx = {};
}
} // namespace shl_beholdan

void ShlBeholdan::Init()
{
    // One message object serves both ways: ActMove and ActDie fill it for sending, and
    // RecvUnitTurnSyncBeholdan reads records into it.
    msgBeholdanSync = New<MsgBeholdanSync>();
    ShlBase::Init();
    SendUnitTurnSync.Add(this, &ShlBeholdan::SendUnitTurnSyncBeholdan);
    RecvUnitTurnSync.Add(this, &ShlBeholdan::RecvUnitTurnSyncBeholdan);
    parent = ParentUnit.As<PlayerBase>();
    if (parent)
    {
        const uint32_t side = parent->IsNpc ? CollisionManager::NPC : CollisionManager::PLAYER;
        CollisionManager->HitFilterActive = side;
        CollisionManager->HitFilterPassive = side;
        // The thief's friends start out exempt from pushes. The rolling act empties this list at a
        // wall and when the eye comes to rest.
        for (const Ref<UnitBase>& friendUnit : parent->FriendUnits())
            CollisionManager->PushIgnoreList.push_back(friendUnit);
    }
    Friction = GetFrictionByState();
    HitCount = 0;
    SetShadow();
    ShowBody();
    EnumMesh();
    // Reset first, so an eye without tuning or without a flow keeps the defaults.
    param = {};
    if (const auto tuning = parent ? parent->GetSkillAdjustParam<BeholdanAdjustParam>() : nullptr; tuning && Fsm)
        param = tuning->ForLevel(Fsm->GetIntParameter("Level"));
    State = BeholdanState::NONE;
    StateVfx = {};
    CollisionManager->ChangePushFilterPassive();
}

void ShlBeholdan::SetShadow()
{
    ShadowEff = VfxSystem::Instance()->Play("efp_shadowfix_00", GetNode(), DeltaTimeCtrl);
    if (ShadowEff)
    {
        ShadowEff->ScaleOffset = {1.5f, 1.5f, 1.5f};
        ShadowEff->IgnoreParentScale = true;
    }
}

void ShlBeholdan::ShowBody()
{
    BodyVfx = shl_beholdan::PlayOn(*this, "efp_beholdan_00", 1);
}

void ShlBeholdan::Move()
{
    ShlBase::Move();
    // Both eyes of a clash must reckon with the velocities from before it. Without this copy, the
    // eye handled second would read a velocity that the first had already changed.
    OrgVelocity = Velocity;
    IsReflect = false;
    // The limit itself is still allowed; the eye goes on the first frame after the count has
    // passed it.
    if (HitCount > MostHits && !IsDead)
        removeBeholdan();
}

void ShlBeholdan::MoveAfter()
{
    ShlBase::MoveAfter();
    // The shadow follows the eye's x and z but stays on the ground, also while the eye is held in
    // the hand.
    if (ShadowEff)
        ShadowEff->GetNode()->SetPosition(UnitUtil::ToDispPosition({DispPosition.x, 0, DispPosition.z}));
}

void ShlBeholdan::Final()
{
    ShlBase::Final();
    shl_beholdan::StopAndClear(ShadowEff);
    shl_beholdan::StopAndClear(AtkUpVfx);
    shl_beholdan::StopAndClear(BodyVfx);
    shl_beholdan::StopAndClear(StateVfx);
    SendUnitTurnSync.RemoveAll(this);
    RecvUnitTurnSync.RemoveAll(this);
    // Undoes the subscription that ShlActBeholdanInit made on the stage.
    if (const Ref<StageCtrl> stage = StageCtrl::Instance())
        stage->OnTurnLeave.RemoveAll(this);
    Detach();
}

float ShlBeholdan::GetFrictionByState() const
{
    // A frozen eye has half the usual friction. The value is read when a throw or rebound sets
    // Friction, so a new state tells from the next of these on.
    return State == BeholdanState::FREEZE ? shl_beholdan::FrozenFriction : shl_beholdan::Friction;
}

void ShlBeholdan::InitPhysics(Vec3 dir, float power)
{
    constexpr float ThrowSpinFriction = 0.07f;
    constexpr float SpinPerPower = 50;
    // Replaces whatever motion the eye had. Spin grows with power: a kick of 0.5 gives 25.
    Velocity = dir * power;
    Friction = GetFrictionByState();
    AngularFriction = ThrowSpinFriction;
    AngularVelocity = {0, power * SpinPerPower, 0};
}

void ShlBeholdan::removeBeholdan()
{
    Velocity = {};
    shl_beholdan::StopAndClear(ShadowEff);
    shl_beholdan::StopAndClear(BodyVfx);
    shl_beholdan::StopAndClear(StateVfx);
    Detach();
    // Collision goes off and IsDead is set before the flow hears of it, so the dying state starts
    // with an eye that no longer takes part. Repeated calls find the effect handles empty.
    CollisionManager->Active = false;
    IsDead = true;
    // The flow's dying state tells the guests.
    if (Fsm)
        Fsm->SetParameter("IsDead", true);
    else
        ActDie();
}

void ShlBeholdan::OverrideMyAttach()
{
    // Takes the same way out as any other death, so the flow and the guests are told.
    removeBeholdan();
}

void ShlBeholdan::ActDie()
{
    if (!shl_beholdan::IsHostOfMulti())
        return;
    msgBeholdanSync->action = MsgBeholdanSync::DIE;
    msgBeholdanSync->position = Position;
    msgBeholdanSync->state = static_cast<uint8_t>(State);
    // The message has one byte for the count, so it is clamped: 300 is sent as 255, where a bare
    // cast would give 44.
    msgBeholdanSync->hitCount = static_cast<uint8_t>(std::clamp(HitCount, 0, 255));
    msgBeholdanSync->send();
    // Once the death is sent the turn sync is dropped, because a later MOVE record would revive
    // the eye on the receiving side.
    SendUnitTurnSync.RemoveAll(this);
}

void ShlBeholdan::ActMove()
{
    if (!shl_beholdan::IsHostOfMulti())
        return;
    msgBeholdanSync->action = MsgBeholdanSync::MOVE;
    msgBeholdanSync->position = Position;
    msgBeholdanSync->state = static_cast<uint8_t>(State);
    msgBeholdanSync->hitCount = static_cast<uint8_t>(std::clamp(HitCount, 0, 255));
    msgBeholdanSync->send();
}

void ShlBeholdan::OnTurnLeave()
{
    // The attack gained from bumpers lasts for the turn; 1 is the plain rate, and the effect that
    // shows it goes too.
    SetAtkDamageRate(ATK_DAMAGE_RATE::SHL, 1);
    shl_beholdan::StopAndClear(AtkUpVfx);
}

void ShlBeholdan::SetState(BeholdanState state)
{
    // The old element's effect is stopped before the new one is chosen, so an eye shows one
    // element at a time and NONE shows nothing.
    shl_beholdan::StopAndClear(StateVfx);
    State = state;
    switch (state)
    {
    case BeholdanState::NONE: break;
    case BeholdanState::BURNING:
        StateVfx = shl_beholdan::PlayOn(*this, "efp_firelite_00", 1.2f);
        if (StateVfx)
        {
            StateVfx->SetFixedRotationType(VfxObject::FIXED_ROTATION_TYPE::BILLBOARD);
            StateVfx->BillboardType = VfxObject::BILLBOARD_TYPE::WORLD;
            StateVfx->BillboardOffset = 1;
            StateVfx->IgnoreParentRotation = true;
        }
        break;
    case BeholdanState::FREEZE:
        StateVfx = shl_beholdan::PlayOn(*this, "efp_ice_02", 1.2f);
        if (StateVfx)
        {
            StateVfx->SetFixedRotationType(VfxObject::FIXED_ROTATION_TYPE::FACE_FRONT);
            StateVfx->BillboardOffset = 5;
            StateVfx->IgnoreParentRotation = true;
        }
        break;
    case BeholdanState::POISON: StateVfx = shl_beholdan::PlayOn(*this, "efp_poison_00", 1); break;
    }
}

void ShlBeholdan::ShiftMove()
{
    if (Fsm)
        Fsm->ShiftState(shl_beholdan::MoveState);
}

void ShlBeholdan::TakeElementOf(const HitInfo& other)
{
    const Shared<AttackParam> attack = other.AttackParam();
    if (!attack)
        return;
    // Each element that the blow carries takes hold in turn, so the last one wins.
    if (attack->BurningValue > 0)
        SetState(BeholdanState::BURNING);
    if (attack->FreezeValue > 0)
        SetState(BeholdanState::FREEZE);
    if (attack->PoisonValue > 0)
        SetState(BeholdanState::POISON);
}

bool ShlBeholdan::OnPreDamage(HitInfo& mine, HitInfo& other)
{
    constexpr float PlayerKick = 0.5f;
    // Comes before any rebound, since InitPhysics and ReflectBeholdan read the friction of the new
    // element.
    TakeElementOf(other);
    if (const Ref<ShlBeholdan> eye = other.Unit.As<ShlBeholdan>())
    {
        // The clash reaches an eye through OnAttack or through here, and possibly both in one
        // frame. IsReflect lets the first take effect, and Move clears it for the next frame.
        if (!IsReflect)
        {
            IsReflect = true;
            ReflectBeholdan(mine, other);
            ShiftMove();
        }
    }
    else if (const Ref<ShlBase> shell = other.Unit.As<ShlBase>())
    {
        if (!IsReflect)
            ReboundFromShell(mine, other, *shell);
    }
    else if (other.Unit.As<PlayerBase>())
    {
        // A player's blow throws the eye along the hit normal at a fixed 0.5, whatever it was
        // doing before.
        InitPhysics(mine.HitNormal, PlayerKick);
        ShiftMove();
    }
    CameraCtrl::Instance()->SetCamera("KameCamera", this, Vec3::Zero, 0.2f, 0.2f, 6.2f,
                                      CameraCtrl::BG_DISP_BORDER::SMALL, CameraCtrl::DISP_AREA::BATTLE,
                                      CameraCtrl::CAMERA_PRIORITY::HIGH);
    return true;
}

void ShlBeholdan::ReboundFromShell(const HitInfo& mine, const HitInfo& other, ShlBase& shell)
{
    constexpr float LeastPower = 0.2f;
    const float speed = shell.Velocity.Length();
    const float ownSpeed = Velocity.Length();
    // A moving shell drives the eye along the eye's own hit normal with the shell's speed, held
    // between 0.2 and 1, so 0.05 counts as 0.2 and 1.6 as 1. Against a still shell the eye goes
    // along the reverse of the shell's normal at its own speed, or at 0.2 if it had none.
    const Vec3 dir = speed != 0 ? mine.HitNormal : -other.HitNormal;
    const float power = speed != 0 ? std::clamp(speed, LeastPower, 1.0f) : (ownSpeed != 0 ? ownSpeed : LeastPower);
    // A splashable shell does not turn a rolling eye aside, but it does set a resting one going.
    if (!shell.CheckFlag(SPLASHABLE) || ownSpeed == 0)
    {
        InitPhysics(dir, power);
        ShiftMove();
    }
    // An arrow is left sticking where it struck, whether or not it moved the eye.
    if (Ref<ShlBase>(&shell).As<ShlArrow>())
    {
        if (const Ref<StickArrowWallCtrl> arrows = StickArrowWallCtrl::Instance())
            arrows->StickArrowCommon(Ref<ShlBase>(&shell), shell.Position, mine.HitNormal);
    }
}

void ShlBeholdan::ReflectBeholdan(const HitInfo& mine, const HitInfo& other)
{
    constexpr float MaxSpeed = 0.5f;
    const Ref<ShlBeholdan> eye = other.Unit.As<ShlBeholdan>();
    if (!eye)
        return;
    const Vec3 normal = mine.HitNormal;
    // The speed at which the two close in along the normal. Each eye adds it along its own normal,
    // so equal eyes trade speeds: one rolling at 0.3 into a resting one has 0.3 taken off and
    // stops, and the other leaves at 0.3. Zero or less means they are already parting, and nothing
    // changes.
    const float approach = engine::Dot(normal, eye->OrgVelocity - OrgVelocity);
    if (approach <= 0)
        return;
    Velocity = engine::ClampLength(Velocity + normal * approach, MaxSpeed);
    Friction = GetFrictionByState();
    AngularFriction = shl_beholdan::SpinFriction;
    // The faster positive spin of the two is kept, so a clash does not slow this eye's spin.
    AngularVelocity.y = std::max(AngularVelocity.y, eye->AngularVelocity.y);
}

bool ShlBeholdan::OnAttack(HitInfo& mine, HitInfo& other)
{
    const bool result = ShlBase::OnAttack(mine, other);
    // A player who is no opponent is left alone: no rebound, no count and no ailment.
    if (const Ref<PlayerBase> player = other.Unit.As<PlayerBase>(); player && parent && !parent->IsOpponent(player))
        return false;
    if (other.Unit.As<ShlBeholdan>())
    {
        if (IsReflect)
            return result;
        IsReflect = true;
        ReflectBeholdan(mine, other);
        ShiftMove();
        return true;
    }
    // Other shells get the base's answer; their effect on the eye's path is worked out in
    // OnPreDamage.
    if (other.Unit.As<ShlBase>())
        return result;
    if (!Busy())
        return false;
    // Only a strike on something other than a shell gets this far. It turns the eye back, keeps it
    // rolling and counts towards MostHits.
    ReflectAll(mine);
    ShiftMove();
    ++HitCount;
    if (const Ref<::StatusManager> status = other.Unit ? other.Unit->StatusManager : nullptr)
    {
        // Poison passes on the tuned rate for the thief's skill level, burning a fixed 100. A
        // frozen or plain eye adds no ailment here.
        if (State == BeholdanState::POISON)
            status->AddStateValue_basedouble(StatusManager::STATE::POISON, param.StatusAilmentRate, true);
        else if (State == BeholdanState::BURNING)
            status->AddStateValue_basedouble(StatusManager::STATE::BURNING,
                                             static_cast<int>(shl_beholdan::BurningValue), true);
    }
    return result;
}

void ShlBeholdan::ReflectAll(const HitInfo& mine)
{
    constexpr float SpinPerSpeed = 100;
    constexpr float MostSpin = 30;
    const Vec3 normal = mine.HitNormal;
    // Mirrors the velocity on the plane of the normal without loss of speed: (0.3, 0, 0.1) against
    // (-1, 0, 0) becomes (-0.3, 0, 0.1).
    const Vec3 mirrored = Velocity + normal * (2 * engine::Dot(normal, -Velocity));
    Velocity = mirrored;
    Friction = GetFrictionByState();
    AngularFriction = shl_beholdan::SpinFriction;
    // Each strike adds spin up to a ceiling: a speed of 0.2 on a spin of 5 gives 25, while 0.3
    // would give 35 and is held at 30.
    AngularVelocity.y = std::min(mirrored.Length() * SpinPerSpeed + AngularVelocity.y, MostSpin);
}

bool ShlBeholdan::OnDamage(HitInfo& mine, HitInfo& other)
{
    SetHitVfx(mine, other);
    return true;
}

bool ShlBeholdan::OnPushRebound(HitInfo& mine, HitInfo& other)
{
    constexpr float SpinPerSpeed = 40;
    const Vec3 normal = other.PushNormal;
    const Vec3 correction = normal * engine::Dot(normal, normal * mine.Distance);
    // The factor of two is already inside the dot product. A velocity of (0.2, 0, 0) along normal
    // (1, 0, 0) gives 0.4 and turns into (-0.2, 0, 0); one pointing the other way is left as it
    // is.
    if (const float along = engine::Dot(Velocity, normal * 2); along > 0)
        Velocity -= normal * along;
    // The collision shapes and the unit are shifted by the same amount, or they would drift apart.
    CollisionManager->CorrectPosition(correction);
    Position += correction;
    // The spin is replaced here, not added to: a speed of 0.2 gives 8.
    AngularVelocity = {0, Velocity.Length() * SpinPerSpeed, 0};
    if (other.Unit)
        BumpCatBumper(*other.Unit);
    return true;
}

void ShlBeholdan::BumpCatBumper(UnitBase& unit)
{
    // A bumper's bounce counts as a hit, and raises the eye's attack up to the bumper's maximum.
    const Ref<ShlCatBumper> bumper = Ref<UnitBase>(&unit).As<ShlCatBumper>();
    if (!bumper || bumper->hitFlg)
        return;
    ++HitCount;
    if (GetAtkDamageRate(ATK_DAMAGE_RATE::SHL) < bumper->GetAttackUpMax())
        AddAtkDamageRate(ATK_DAMAGE_RATE::SHL, bumper->GetAttackUpRate());
    // One effect serves for all bumps of a turn; OnTurnLeave empties the handle again.
    if (!AtkUpVfx)
        AtkUpVfx = shl_beholdan::PlayOn(*this, vfxName.c_str(), 1);
}

void ShlBeholdan::SendUnitTurnSyncBeholdan()
{
    ActMove();
}

void ShlBeholdan::RecvUnitTurnSyncBeholdan()
{
    MsgBeholdanSync& record = *msgBeholdanSync;
    const int waiting = record.getReceiveDataNum();
    for (int index = 0; index < waiting; ++index)
    {
        // A record that cannot be read is skipped. The others are applied in turn, so the last one
        // settles the eye's position, state and count.
        if (!record.receiveDataToClass(index, false))
            continue;
        if (record.action == MsgBeholdanSync::DIE)
        {
            // The test keeps an eye that has already died here from going through its removal
            // twice.
            if (!IsDead)
                removeBeholdan();
            continue;
        }
        if (record.position != Position)
            Position = record.position;
        if (const auto state = static_cast<BeholdanState>(record.state); state != State)
            SetState(state);
        HitCount = record.hitCount;
        // The record says the eye lives, which overrules a death decided on this side. What
        // removeBeholdan took away is restored: body, collision and shadow, then the flow, which
        // has its flag lowered before it is sent to Idle.
        if (IsDead)
        {
            ShowBody();
            CollisionManager->Active = true;
            SetShadow();
            IsDead = false;
            if (Fsm)
            {
                Fsm->SetParameter("IsDead", false);
                Fsm->ShiftState(shl_beholdan::IdleState);
            }
        }
    }
    // The records are deleted after the whole loop, since it reads them by index. With none
    // waiting, a death on this side stands.
    if (waiting > 0)
        record.deleteReceiveDataAll();
    else if (IsDead)
        removeBeholdan();
}
