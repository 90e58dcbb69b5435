/*
 * Carries a lobbed bolt from the bow to an enemy's head or the ground, and drops thunder where it
 * stuck. The flight act reports its landing to the bolt, which remembers the unit, its head node
 * and the damage callbacks; the stick act reads those fields on each Move to follow the enemy or
 * to let the bolt fall. GoDrop ends the sticking, and the drop act, run by a child shell, finds
 * the bolt through ParentShl and raises IsActionEnd on its Fsm when done. In a multiplayer game
 * the master sends each landing, and received landings are replayed through the same ActStickUnit.
 * Callbacks added in Init or on sticking have to be taken off again in Final.
 */
#include "battle/shell/arrow/ShlThunderBreak.h"

#include "battle/character/CharacterBase.h"
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/buff/BuffParam.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/collision/status/StatusBigchef.h"
#include "battle/collision/status/StatusManager.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/UnitUtil.h"
#include "battle/framework/records/CharacterModelSetup.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/framework/ShlSequence.h"
#include "battle/stage/StageCtrl.h"
#include "core/fsm/Fsm.h"
#include "core/math/FixedPoint.h"
#include "net/multi/sync/SkillMessages.h"

REFLECT(ShlThunderBreak, ShlArchArrow);

namespace shl_thunder_break
{
// Used both to pack Position in SendStick and to unpack it on receipt; the two must agree or the
// bolt lands elsewhere on the other machines.
constexpr int PositionShift = 8;
constexpr float GroundHeight = 0.5f;
constexpr float BoltScale = 0.6f;
constexpr float BigchefLift = 0.2f;
constexpr const char* StickState = "Stick";
constexpr const char* Ground1State = "Ground1";
constexpr const char* Ground2State = "Ground2";

bool IsMasterOfMulti()
{
    const GameMain& game = *GameMain::Instance();
    return game.IsMulti && game.IsMaster;
}

/// Puts an effect at a place, pointing along a direction, at a size.
void Place(const VfxHandle& vfx, Vec3 at, Vec3 pointing, float scale)
{
    const Ref<engine::Node> node = vfx ? vfx->GetNode() : nullptr;
    if (!node)
        return;
    node->SetPosition(at);
    // A zero direction gives nothing to look along, so the node keeps its rotation. moveWait uses
    // this for the ground effect.
    if (pointing.Normalized() != Vec3::Zero)
        node->SetRotation(Quat::LookRotation(pointing.Normalized()));
    node->SetLocalScale(Vec3::One * scale);
}
} // namespace shl_thunder_break

ShlThunderBreak::ShlThunderBreak() : msgThunderBreakSync(New<MsgThunderBreakSync>()) {}

void ShlThunderBreak::Init()
{
    ShlArchArrow::Init();
    // The direction the stuck bolt points in when Place draws it, so it stands upright, head down.
    StickDir = Vec3::Down;
    ArrowEfcName = "efp_thunderbreak_00";
    VfxScale = shl_thunder_break::BoltScale;
    GoDrop = EnemyIsDead = false;
    // Forgets the unit without unhooking from it. Final must have called RemoveCallBack for the
    // last shot, or the old unit would go on calling this bolt.
    StickUnit = nullptr;
    AttachHead = nullptr;
    MiniThunderShlSetup = nullptr;
    RecvUnitTurnSync.Add(this, &ShlThunderBreak::RecvUnitTurnSyncThunderBreak);
    AttackedPlayerList.clear();
    if (const Ref<StageCtrl> stage = StageCtrl::Instance())
        stage->OnTurnLeave.Add(this, &ShlThunderBreak::OnTurnLeave);
}

void ShlThunderBreak::Final()
{
    ShlArchArrow::Final();
    // StickUnit is still set here even if the bolt has since dropped to the ground, so this also
    // removes the hooks of an enemy that it has left.
    if (StickUnit)
        RemoveCallBack(StickUnit);
    RecvUnitTurnSync.RemoveAll(this);
    if (const Ref<StageCtrl> stage = StageCtrl::Instance())
        stage->OnTurnLeave.RemoveAll(this);
    msgThunderBreakSync->releaseNetworkId();
}

// Does nothing unless this machine is the master of a multiplayer game. That lets ActStickUnit be
// called for a received message too, without a client sending it on again.
void ShlThunderBreak::SendStick(uint8_t kind, uint16_t uid)
{
    if (!shl_thunder_break::IsMasterOfMulti() || !msgThunderBreakSync)
        return;
    msgThunderBreakSync->stick = kind;
    msgThunderBreakSync->UID = uid;
    // Packs x and z into one number and leaves the height out; moveWait sets the height of a
    // grounded bolt itself.
    msgThunderBreakSync->Pos =
        SorvaneLibrary::SVector2(Position.x, Position.z, shl_thunder_break::PositionShift).ToUint();
    msgThunderBreakSync->send();
}

// Needs a unit that is not null. It does not unhook an earlier StickUnit, so a caller that changes
// the target does that first, as RecvUnitTurnSyncThunderBreak does.
void ShlThunderBreak::ActStickUnit(Ref<UnitBase> unit)
{
    SendStick(MsgThunderBreakSync::UNIT, static_cast<uint16_t>(unit->UID));
    EnemyIsDead = false;
    StickUnit = unit;
    FindAttachHead(unit);
    SetCallBack(unit);
}

// Tells the other machines and no more. Changing the state and the height is left to the caller,
// and StickUnit keeps its callbacks until Final.
void ShlThunderBreak::ActStickGround()
{
    SendStick(MsgThunderBreakSync::GROUND, 0);
}

void ShlThunderBreak::FindAttachHead(const Ref<UnitBase>& unit)
{
    // A unit without a "Head" node leaves AttachHead as it was. After Init that is null, and
    // moveStick then sends the bolt to the ground on its first pass.
    if (const Ref<engine::Node> head = unit ? unit->FindTransform("Head") : nullptr)
        AttachHead = head;
}

void ShlThunderBreak::SetCallBack(const Ref<UnitBase>& unit)
{
    if (const Ref<EnemyBase> enemy = unit.As<EnemyBase>())
        enemy->OnDropItems.Add(this, &ShlThunderBreak::OnDopItemsCollback);
    // Damage and guard share one handler, so a blow that the enemy blocks also calls down a small
    // thunder.
    unit->CollisionManager->OnDamage.Add(this, &ShlThunderBreak::OnDamageEnemy);
    unit->CollisionManager->OnGuard.Add(this, &ShlThunderBreak::OnDamageEnemy);
}

void ShlThunderBreak::RemoveCallBack(const Ref<UnitBase>& unit)
{
    if (const Ref<EnemyBase> enemy = unit.As<EnemyBase>())
        enemy->OnDropItems.Remove(this, &ShlThunderBreak::OnDopItemsCollback);
    // The hooks may come off late, in Final, when the unit may no longer have its
    // CollisionManager.
    if (unit->CollisionManager)
    {
        unit->CollisionManager->OnDamage.Remove(this, &ShlThunderBreak::OnDamageEnemy);
        unit->CollisionManager->OnGuard.Remove(this, &ShlThunderBreak::OnDamageEnemy);
    }
}

void ShlThunderBreak::OnTurnLeave()
{
    // Empties the list at the end of a turn, so that each player can call a small thunder again in
    // the next.
    AttackedPlayerList.clear();
}

// Takes the drop of items as the sign that the enemy fell. The spot under its head is kept as
// Position, because moveStick stops following StickUnit once EnemyIsDead is set; the height is
// then replaced by GroundHeight.
void ShlThunderBreak::OnDopItemsCollback(Ref<EnemyBase>)
{
    EnemyIsDead = true;
    if (AttachHead)
        Position = UnitUtil::FromDispPosition(AttachHead->Position());
}

// Answers true on each path, so listening here does not change the outcome of the blow. The
// attacker is traced back from a shell to the unit that owns it, and each player counts once until
// the turn is left.
bool ShlThunderBreak::OnDamageEnemy(HitInfo&, HitInfo& other)
{
    // The callbacks stay on the enemy after the bolt has gone to the ground, so the state is
    // checked as well as the Effect1 parameter.
    if (!Fsm->GetBoolParameter("Effect1") || Fsm->CurrentState().Name != shl_thunder_break::StickState)
        return true;
    Ref<UnitBase> attacker = other.Unit;
    if (const Ref<ShlBase> shell = attacker.As<ShlBase>())
    {
        // A small thunder is created with this bolt as parent and the archer as owner. If it
        // counted, a thunder called by a second player would hit the enemy and use up the archer's
        // own call for the turn.
        if (shell->ParentShl == this)
            return true;
        attacker = shell->ParentUnit;
    }
    if (attacker.As<PlayerBase>() && std::ranges::count(AttackedPlayerList, attacker) == 0)
    {
        AttackedPlayerList.push_back(attacker);
        DropMiniThunder();
    }
    return true;
}

void ShlThunderBreak::DropMiniThunder()
{
    // Filled in by the stick act's Init; null there means that the act has no shell to drop, and
    // the call ends quietly.
    if (!MiniThunderShlSetup)
        return;
    const Ref<ShlBase> thunder =
        CreateShl(MiniThunderShlSetup, {Position.x, 0, Position.z}, Quat::Identity, {}, ParentUnit, this);
    // The thunder gets a BuffParam object of its own, built from the player's, instead of pointing
    // at the player's.
    if (thunder && Player && Player->BuffParam)
        thunder->BuffParam = New<::BuffParam>(Player->BuffParam);
}

// Replays the landings received from the network. A unit message hooks the bolt to the enemy with
// that UID and enters Stick; a ground message moves the bolt and, if it was in Stick, shifts it to
// Ground2.
void ShlThunderBreak::RecvUnitTurnSyncThunderBreak()
{
    const int received = msgThunderBreakSync ? msgThunderBreakSync->getReceiveDataNum() : 0;
    if (received == 0)
        return;
    const std::string state = Fsm->CurrentState().Name;
    for (int index = 0; index < received; ++index)
    {
        if (!msgThunderBreakSync->receiveDataToClass(index, false))
            continue;
        if (msgThunderBreakSync->stick == MsgThunderBreakSync::UNIT)
        {
            // A repeat for the same enemy is skipped, since going on would add the callbacks twice
            // and restart the state.
            if (StickUnit && StickUnit->UID == msgThunderBreakSync->UID)
                continue;
            if (StickUnit)
                RemoveCallBack(StickUnit);
            for (const Ref<UnitBase>& unit : Player ? Player->EnemyUnits() : UnitList{})
            {
                if (unit && unit->UID == msgThunderBreakSync->UID)
                {
                    // Comes before the state change, so that the stick act finds StickUnit and
                    // AttachHead already set.
                    ActStickUnit(unit);
                    Fsm->ShiftState(shl_thunder_break::StickState, 0);
                }
            }
        }
        else if (msgThunderBreakSync->stick == MsgThunderBreakSync::GROUND)
        {
            if (state == shl_thunder_break::StickState)
                Fsm->ShiftState(shl_thunder_break::Ground2State, 0);
            // Taken whatever the state is, so a bolt that is already in the ground still moves to
            // the sender's spot.
            Position =
                SorvaneLibrary::SVector2(msgThunderBreakSync->Pos, shl_thunder_break::PositionShift).ToVector3XZ();
        }
    }
    // Clears the handled messages, which would otherwise be replayed at the next sync.
    msgThunderBreakSync->deleteReceiveDataAll();
}

/// The bolt's flight: it appears beside the archer's left hand and comes down where the arch arrow would.
class ShlActThunderBreakMove : public ShlActArchArrowMove
{
public:
    void Init() override
    {
        constexpr float Gravity = -20;
        constexpr float FlightSeconds = 2;
        Arrow = Unit.As<ShlThunderBreak>();
        // The base class has an Arrow of its own, hidden by the one declared here. Both have to be
        // set, and before the base Init runs.
        ShlActArchArrowMove::Arrow = Arrow;
        MoveAccY = Gravity;
        MoveTime = FlightSeconds;
        if (const Ref<PlayerBase> caster = Shl()->ParentUnit.As<PlayerBase>())
        {
            // Turns the flick direction a quarter turn on the ground: a flick of (0, 0, 1) with
            // float0 at 0.5 shifts the start by (0.5, 0, 0). A negative float0 shifts it to the
            // other side.
            const Vec3 side = Vec3{caster->FlickDir.z, 0, -caster->FlickDir.x}.Normalized() * ActParam->float0;
            const Ref<engine::Node> hand = caster->FindTransform("L_Weapon");
            Arrow->WorldPos = (hand ? hand->Position() : UnitUtil::ToDispPosition(caster->Position)) + side;
        }
        ShlActArchArrowMove::Init();
        // Comes after the base Init, so any velocity set there is dropped; the effects are placed
        // by WorldPos instead.
        Unit->Velocity = Vec3::Zero;
        vfxAppearObj = VfxSystem::Instance()->Play("efp_thunderbreak_02", Unit->GetNode(), Unit->DeltaTimeCtrl);
        shl_thunder_break::Place(vfxAppearObj, Arrow->WorldPos, Speed, Arrow->VfxScale);
        // The bolt gathers on the bow for a moment before it rises.
        WaitTime = 1;
    }

    void Move() override
    {
        ShlActArchArrowMove::Move();
        // Follows the base Move, so the effect is drawn at this frame's WorldPos and points along
        // the current Speed.
        shl_thunder_break::Place(vfxAppearObj, Arrow->WorldPos, Speed, Arrow->VfxScale);
    }

    void Final() override
    {
        if (vfxAppearObj)
            vfxAppearObj->StopForce();
        vfxAppearObj = {};
        ShlActArchArrowMove::Final();
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        // When the base refuses the hit, the bolt does not stick and keeps its velocity.
        if (!ShlActArchArrowMove::OnAttack(mine, other))
            return false;
        if (const Ref<CharacterBase> struck = other.Unit.As<CharacterBase>())
        {
            Arrow->FindAttachHead(struck);
            if (const VfxHandle flash =
                    VfxSystem::Instance()->Play("efp_thunderbreak_01", struck->GetNode(), struck->DeltaTimeCtrl))
            {
                flash->GetNode()->SetPosition(UnitUtil::ToDispPosition(struck->Position));
            }
            Arrow->ActStickUnit(struck);
        }
        Unit->Velocity = Vec3::Zero;
        return true;
    }

    void OnStickGround() override
    {
        // Sent before the base handles the landing, so the message carries the Position that the
        // bolt has at this point.
        Arrow->ActStickGround();
        ShlActArchArrowMove::OnStickGround();
        if (const VfxHandle flash = VfxSystem::Instance()->Play("efp_thunderbreak_01"))
            flash->GetNode()->SetPosition(Arrow->WorldPos);
    }

    VfxHandle vfxAppearObj;
    Ref<ShlThunderBreak> Arrow;
};

/// The bolt where it stuck: riding on its enemy's head, or standing in the ground, until the thunder is dropped.
class ShlActThunderBreakStick : public ShlActBase
{
public:
    static constexpr const char* STATE_STICK_EM = shl_thunder_break::StickState;
    static constexpr const char* STATE_GROUND1 = shl_thunder_break::Ground1State;
    static constexpr const char* STATE_GROUND2 = shl_thunder_break::Ground2State;

    void Init() override
    {
        ShlActBase::Init();
        nowstateName = Fsm->CurrentState().Name;
        Arrow = Unit.As<ShlThunderBreak>();
        Unit->Velocity = Vec3::Zero;
        // On the ground the flight effect is replaced by a standing one and a ground effect is
        // added. In Stick the bolt keeps the effect it flew with.
        if (nowstateName == STATE_GROUND1 || nowstateName == STATE_GROUND2)
        {
            if (Arrow->ArrowEfc)
                Arrow->ArrowEfc->Stop();
            Arrow->ArrowEfc = VfxSystem::Instance()->Play("efp_thunderbreak_07", Unit->GetNode(), Unit->DeltaTimeCtrl);
            groundEfc = VfxSystem::Instance()->Play("efp_thunderbreak_08", Unit->GetNode(), Unit->DeltaTimeCtrl);
        }
        // Takes the first shell in the list; an empty list or an empty first entry gives null,
        // which switches DropMiniThunder off.
        Arrow->MiniThunderShlSetup =
            ActParam->Shl.empty() || !ActParam->Shl.front() ? nullptr : ActParam->Shl.front()->ShlSetup;
    }

    void Move() override
    {
        ShlActBase::Move();
        // Read again on every pass, because moveStick or a network message can change the state
        // while this act runs.
        nowstateName = Fsm->CurrentState().Name;
        if (nowstateName == STATE_STICK_EM)
            moveStick();
        else if (nowstateName == STATE_GROUND1 || nowstateName == STATE_GROUND2)
            moveWait();
    }

    void Final() override
    {
        ShlActBase::Final();
        // Stops the ground effect but leaves ArrowEfc, which belongs to the bolt and is put out by
        // ShlActThunderBreakDie.
        if (groundEfc)
            groundEfc->Stop();
        groundEfc = {};
    }

    std::string nowstateName;
    VfxHandle groundEfc;
    Ref<ShlThunderBreak> Arrow;

private:
    void moveStick()
    {
        // Covers both a unit that had no head to ride on and an enemy that fell. Either way the
        // bolt drops from its last Position.
        if (!Arrow->AttachHead || Arrow->EnemyIsDead)
        {
            Unit->Position.y = shl_thunder_break::GroundHeight;
            Arrow->ActStickGround();
            Fsm->ShiftState(STATE_GROUND2, 1);
        }
        else
        {
            const Ref<CharacterBase> stuck = Arrow->StickUnit.As<CharacterBase>();
            if (Arrow->ArrowEfc && stuck)
            {
                const auto setup = stuck->CharacterModelSetup();
                Vec3 at = Arrow->AttachHead->Position() + (setup ? setup->HeadAttachOffset * 0.5f : Vec3::Zero);
                // With this status the bolt sits on the status's figure instead of the head. It is
                // raised by half the figure's height scale plus BigchefLift: a scale of 2 gives 2
                // * 0.5 + 0.2 = 1.2.
                if (stuck->IsBigchef())
                {
                    const auto status = stuck->StatusManager->GetStatus(StateID::BIGCHEF);
                    const auto chef = status ? status.As<StatusBigchef>() : nullptr;
                    if (const VfxHandle figure = chef ? chef->GetVfx() : nullptr)
                    {
                        at = figure->GetNode()->Position() +
                             Vec3::Up * (figure->ScaleOffset.y * 0.5f + shl_thunder_break::BigchefLift);
                    }
                }
                shl_thunder_break::Place(Arrow->ArrowEfc, at, Arrow->StickDir, Arrow->VfxScale);
            }
            // The effect rides on the head, but Position follows the unit itself, and both the
            // small thunder and the final drop take their spot from it.
            if (Arrow->StickUnit)
                Unit->Position = Arrow->StickUnit->Position;
        }
        if (Arrow->GoDrop)
            EndAction();
    }

    void moveWait()
    {
        // Set on each pass, because a ground message can replace the whole Position while the bolt
        // waits.
        Unit->Position.y = shl_thunder_break::GroundHeight;
        shl_thunder_break::Place(groundEfc, UnitUtil::ToDispPosition({Unit->Position.x, 0, Unit->Position.z}),
                                 Vec3::Zero, Arrow->VfxScale);
        shl_thunder_break::Place(Arrow->ArrowEfc, UnitUtil::ToDispPosition(Unit->Position), Arrow->StickDir,
                                 Arrow->VfxScale);
        if (Arrow->GoDrop)
            EndAction();
    }
};

/// The thunder that falls on the bolt's spot; it throws its victims back towards the archer's side.
class ShlActThunderBreakDrop : public ShlActBase
{
public:
    void Init() override
    {
        ShlActBase::Init();
        GameMain::Instance()->AttackedUnits.clear();
        arrow = Shl()->ParentShl.As<ShlThunderBreak>();
        // Falls on the bolt's spot at ground level. If the parent is not a thunder-break bolt, the
        // shell stays where it was created.
        if (arrow)
            Unit->Position = {arrow->Position.x, 0, arrow->Position.z};
        Unit->Velocity = Vec3::Zero;
        if (const Ref<UnitBase> caster = Shl()->ParentUnit; caster && caster->BuffParam)
            Unit->BuffParam = New<::BuffParam>(caster->BuffParam);
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        // Set before the base call, so that the hit is handled with the new direction. It runs
        // from victim to archer: an archer at the origin and a victim at (3, 0, 0) give (-1, 0,
        // 0).
        if (other.Unit && Shl()->ParentUnit)
            other.HitNormal = (Shl()->ParentUnit->Position - other.Unit->Position).Normalized();
        return ShlActBase::OnAttack(mine, other);
    }

    void Final() override
    {
        ShlActBase::Final();
        // Reports back to the bolt that the thunder is over. The bolt or its Fsm may be gone by
        // now, so both are checked.
        if (arrow && arrow->Fsm)
            arrow->Fsm->SetParameter("IsActionEnd", true);
    }

    Ref<ShlThunderBreak> arrow;
};

/// The bolt's end, which puts its glow out.
class ShlActThunderBreakDie : public ShlActBase
{
public:
    void Init() override
    {
        ShlActBase::Init();
        arrow = Unit.As<ShlThunderBreak>();
        if (arrow && arrow->ArrowEfc)
            arrow->ArrowEfc->Stop();
        // Lets go of the handle as well, so the bolt does not keep hold of an effect that has been
        // stopped.
        if (arrow)
            arrow->ArrowEfc = {};
    }

    Ref<ShlThunderBreak> arrow;
};

REFLECT(ShlActThunderBreakMove, ShlActArchArrowMove);
REFLECT(ShlActThunderBreakStick, ShlActBase);
REFLECT(ShlActThunderBreakDrop, ShlActBase);
REFLECT(ShlActThunderBreakDie, ShlActBase);
