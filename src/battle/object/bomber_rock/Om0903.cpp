/*
 * Sets up and takes down a bomber rock, shows its warning effects, and keeps the rock on guest
 * devices in step with the host's. Init hooks the two turn sync handlers and registers the rock as
 * a homing target; Final undoes both. The host sends either a break or a full record of state,
 * place, facing and count, and a guest replays it onto its own state machine. All ways of hiding
 * the rock lead through UnDispBomberRock, which may run several times in one life.
 */
#include "battle/object/bomber_rock/Om0903.h"

#include "battle/character/VelocityCtrl.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/enemy/boss/em036/Em036.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/UnitUtil.h"
#include "battle/framework/records/UnitParam.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "core/fsm/Fsm.h"
#include "core/math/FixedPoint.h"
#include "core/math/MathExt.h"
#include "engine/render/Camera.h"
#include "net/multi/sync/StageObjectMessages.h"
#include "ui/battle/BattleHudCharacterContext.h"

REFLECT(Om0903, OmBase);

namespace om0903
{
// Holds from Init until a roll starts; the roll act then sets its own value from its action
// parameters.
constexpr float Friction = 1000;
constexpr float WarningRange = 2;
// Sender and receiver must use the same shift, or the unpacked position is wrong.
constexpr int PositionShift = 8;
// A stay record with this id moves the rock but leaves the guest's state alone.
constexpr uint8_t NoState = 255;
constexpr float RangeSinkDepth = 12;
constexpr float FireHeight = 1.5f;
constexpr float FireScale = 1.4f;
// The host reports this state as a break, and a guest already in it ignores breaks.
constexpr const char* EndState = "die";

// False in a single-player battle too, so nothing is sent there.
bool IsHost()
{
    const GameMain& game = *GameMain::Instance();
    return game.IsMulti && game.IsMaster;
}
} // namespace om0903

Om0903::Om0903() : msgBomberRockSync(New<MsgBomberRockSync>()) {}

Om0903::~Om0903() = default;

void Om0903::CreateComponent()
{
    OmBase::CreateComponent();
    VelocityCtrl = GetNode()->AddComponent<::VelocityCtrl>();
}

void Om0903::Init()
{
    OmBase::Init();
    SendUnitTurnSync.Add(this, &Om0903::SendUnitTurnSyncBomberRock);
    RecvUnitTurnSync.Add(this, &Om0903::RecvUnitTurnSyncBomberRock);
    IsDead = false;
    // Cleared so that a rock initialised again reports to its owner again when it goes.
    undisplayed = false;
    if (VelocityCtrl)
        VelocityCtrl->Unit = this;
    Friction = om0903::Friction;
    CurrentMotionFrame = 0;
    // The facing is drawn from the boss's generator, so that every device of a battle draws the same one.
    if (Mode == MODE::NORMAL && Owner)
        Rotation = DispRotation = Quat::AngleAxis(Owner->RandomExt.Value() * 360, Vec3::Up);
    Flag |= NO_DEATH | NO_DAMAGE;
    // HP of 0 or 1 raises the maximum to 2; from 2 upwards it stays as it is.
    if (DamageCtrl && DamageCtrl->HP() < 2)
        DamageCtrl->SetHPMax(2);
    VfxTarget.InitCircle(this, {}, true, true);
    GameMain::Instance()->AddHomingTargets(this);
    TurnDisp = true;
    HpDisp = false;
    if (CollisionManager)
        CollisionManager->HitFilterPassive |= CollisionManager::BOSS;
    // Mode is copied into the state machine just once, here, so it must be set before Init runs.
    Fsm->SetParameter("IsFrensy", Mode == MODE::FRENSY);
    Fsm->SetParameter("ToDisappear", false);
}

// Param has to be set before this runs; without it the values of the base class stand.
void Om0903::InitUnitParam()
{
    OmBase::InitUnitParam();
    if (!Param)
        return;
    UnitParam->Hp = Param->Hp;
    SetPower(Param->Power, -1);
    SetMagic(Param->MagicPower, -1);
}

void Om0903::Move()
{
    OmBase::Move();
    VfxTarget.Move(DeltaTime60());
    if (VelocityCtrl)
        VelocityCtrl->UpdateVelocity();
}

void Om0903::Final()
{
    OmBase::Final();
    Param = nullptr;
    UnDispBomberRock();
    if (const Ref<GameMain> game = GameMain::Instance())
        game->RemoveHomingTargets(this);
    // The handlers go before the network id is released, so no turn sync can use the message
    // afterwards.
    DeleteUnitTurnSyncBomberRock();
    msgBomberRockSync->releaseNetworkId();
}

void Om0903::HPGaugePlayerStandby()
{
    // Without a HUD context the base class is not called either, so no gauge is prepared.
    if (!BattleHudCharacterContext)
        return;
    BattleHudCharacterContext->SetTurnCount(TurnCount);
    OmBase::HPGaugePlayerStandby();
}

void Om0903::SetDisappear()
{
    Fsm->SetParameter("ToDisappear", true);
}

void Om0903::SetVfxTarget()
{
    VfxTarget.SetRange(om0903::WarningRange, 0);
}

void Om0903::ClearVfxTarget()
{
    VfxTarget.SetRange(0, 0);
}

// Acts, a received break and Final can all call this for the same rock. Emptied effect handles
// make the repeats harmless, and the undisplayed flag lets the owner hear of it once per Init.
void Om0903::UnDispBomberRock()
{
    VfxTarget.SetRange(0, 0);
    VfxTarget.Final();
    StopFrensyFireVfx();
    SetDisp(false);
    TurnDisp = false;
    if (ShadowEff)
        std::exchange(ShadowEff, nullptr)->StopForce();
    ClearVfxSquareRange();
    if (Owner && !undisplayed)
        Owner->EraseBomberRock(this);
    undisplayed = true;
}

// Adds without a check for duplicates; the appear act, which calls this, empties the list when it
// ends.
void Om0903::SetCollisionOffOtherRock()
{
    if (!Owner || !CollisionManager)
        return;
    for (const Ref<Om0903>& rock : Owner->GetBomberRockList())
        CollisionManager->IgnoreList.push_back(rock);
}

// Does nothing while a range is already shown, so callers may repeat it every frame. With angle 0,
// width 2 and range 12 the effect is centred halfway along the path ahead of the rock and scaled
// to 3 by 1 by 1.
void Om0903::SetVfxSquareRange(float angle, float width, float range)
{
    if (vfxSquareRange)
        return;
    const auto camera = engine::Camera::Main();
    const Vec3 view = camera ? camera->GetNode()->Rotation() * Vec3::Forward : Vec3::Down;
    const Vec3 direction = Quat::AngleAxis(angle, Vec3::Up) * MathExt::GetAxisZ(Rotation);
    const Vec3 near = UnitUtil::ToGamePlane(Position);
    const Vec3 far = UnitUtil::ToGamePlane(Position + direction * range);
    // Moved along the camera's view, away from the viewer, so that the range lies behind what
    // stands on the game plane.
    vfxSquareRange = VfxSystem::Instance()->Play(
        "efp_squarerange_00", (near + far) * 0.5f + view * om0903::RangeSinkDepth,
        MathExt::LookAtYX(Quat::Identity, view, far - near), {range * 0.25f, 1, width * 0.5f});
}

void Om0903::ClearVfxSquareRange()
{
    if (vfxSquareRange)
        std::exchange(vfxSquareRange, nullptr)->Stop();
}

void Om0903::SetFrensyFireVfx()
{
    // If Play gave nothing last time the handle is still empty, and the next call tries again.
    if (FrensyFireVfx)
        return;
    FrensyFireVfx = VfxSystem::Instance()->Play("efp_firelite_00");
    if (!FrensyFireVfx)
        return;
    FrensyFireVfx->SetConstraintTarget(GetNode());
    FrensyFireVfx->PositionOffset = Vec3::Up * om0903::FireHeight;
    FrensyFireVfx->ScaleOffset = Vec3::One * om0903::FireScale;
}

void Om0903::StopFrensyFireVfx()
{
    if (FrensyFireVfx)
        std::exchange(FrensyFireVfx, nullptr)->Stop();
}

void Om0903::SendUnitTurnSyncBomberRock()
{
    if (!om0903::IsHost())
        return;
    MsgBomberRockSync& msg = *msgBomberRockSync;
    if (Fsm->CurrentState().Name == om0903::EndState)
    {
        // The other fields keep old values; the receiver reads none of them for a break.
        msg.action = MsgBomberRockSync::BREAK;
    }
    else
    {
        msg.action = MsgBomberRockSync::STAY;
        // Low byte only; the receiver masks its own id in the same way before comparing.
        msg.StateId = static_cast<uint8_t>(Fsm->CurrentStateId() & 0xFF);
        msg.Pos = SorvaneLibrary::SVector2(Position.x, Position.z, om0903::PositionShift).ToUint();
        msg.Rot = SorvaneLibrary::SAngle(Rotation).value;
        // A count of -1 travels as 0 instead of wrapping round to 255.
        msg.TurnCount = static_cast<uint8_t>(std::clamp(TurnCount, 0, 255));
    }
    msg.send(false, true);
}

void Om0903::RecvUnitTurnSyncBomberRock()
{
    const GameMain& game = *GameMain::Instance();
    if (!game.IsMulti || game.IsMaster)
        return;
    MsgBomberRockSync& msg = *msgBomberRockSync;
    const bool wasEnded = Fsm->CurrentState().Name == om0903::EndState;
    const int count = msg.getReceiveDataNum();
    for (int index = 0; index < count; ++index)
    {
        // A record that is neither a stay nor a break is not one that a host wrote: random bytes read as one too.
        if (!msg.receiveDataToClass(index, false) ||
            (msg.action != MsgBomberRockSync::STAY && msg.action != MsgBomberRockSync::BREAK))
            continue;
        if (msg.action == MsgBomberRockSync::STAY)
        {
            // The host's word wins: a rock that died here but still stands there is brought back,
            // with the gauge that vanishing had switched off.
            if (IsDead)
            {
                OmResurrect();
                HpGaugeDisp = true;
            }
            const Vec3 at = SorvaneLibrary::SVector2(msg.Pos, om0903::PositionShift).ToVector3XZ();
            Position = DispPosition = at;
            Rotation = DispRotation = SorvaneLibrary::SAngle(msg.Rot).ToQuaternion();
            TurnCount = msg.TurnCount;
            // Shifting only on a difference keeps a running act from being restarted at every
            // sync.
            if (msg.StateId != om0903::NoState && msg.StateId != (Fsm->CurrentStateId() & 0xFF))
                Fsm->ShiftState(Fsm->CreateInfo(msg.StateId).Name);
        }
        else if (!wasEnded)
        {
            UnDispBomberRock();
            KillRequest();
        }
    }
    // Skipped records are dropped as well, so none is replayed at the next sync.
    msg.deleteReceiveDataAll();
}

void Om0903::DeleteUnitTurnSyncBomberRock()
{
    SendUnitTurnSync.Remove(this, &Om0903::SendUnitTurnSyncBomberRock);
    RecvUnitTurnSync.Remove(this, &Om0903::RecvUnitTurnSyncBomberRock);
}
