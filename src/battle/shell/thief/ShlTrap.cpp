/*
 * Runs a trap through its slide, its wait, its springing and its hold on a catch, and copies its
 * state from the master to the other machines in a multiplayer game. The acts pass their findings
 * on through the shell: AttackCheckHit says that something was touched, TurnLeave that the trap is
 * armed, and the wait act springs it once both are set. Contact only records a catch; the
 * following Move carries it out. On a receiving machine the sync handler makes the same changes
 * itself and then shifts the Fsm.
 */
#include "battle/shell/thief/ShlTrap.h"

#include "battle/character/CharacterBase.h"
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/character/VelocityCtrl.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/records/CharacterModelSetup.h"
#include "battle/shell/framework/ShlActBase.h"
#include "core/fsm/Fsm.h"
#include "core/math/MathExt.h"
#include "net/multi/sync/SkillMessages.h"

#include <algorithm>

REFLECT(ShlTrap, ShlBase);

// The message exists before Init subscribes the handlers that use it.
ShlTrap::ShlTrap() : msgTrapSync(New<MsgTrapSync>()) {}

void ShlTrap::Init()
{
    ShlBase::Init();
    TurnLeave = false;
    SendUnitTurnSync.Add(this, &ShlTrap::SendUnitTurnSyncTrap);
    RecvUnitTurnSync.Add(this, &ShlTrap::RecvUnitTurnSyncTrap);
}

void ShlTrap::Final()
{
    ShlBase::Final();
    // The sync events hold handlers bound to this trap, so they must be removed before it goes
    // away.
    DeleteRecvUnitTurnSync();
    if (msgTrapSync)
        msgTrapSync->releaseNetworkId();
}

void ShlTrap::DeleteRecvUnitTurnSync()
{
    SendUnitTurnSync.Remove(this, &ShlTrap::SendUnitTurnSyncTrap);
    RecvUnitTurnSync.Remove(this, &ShlTrap::RecvUnitTurnSyncTrap);
}

void ShlTrap::CatchTrap()
{
    if (const Ref<UnitBase> target = TargetUnit())
        target->OnTrap();
    Velocity = Vec3::Zero;
    // The hold act later moves the trap along with its catch, so the place where it sprang is kept
    // here.
    beforePos = Position;
}

ShlList* ShlTrap::LimitList() const
{
    const Ref<PlayerBase> player = ParentUnit.As<PlayerBase>();
    if (!player)
        return nullptr;
    std::vector<ShlList>& lists = player->GameLimitShlList();
    // The pointer leads into the player's own vector, so fetch it anew instead of keeping it.
    return static_cast<int>(lists.size()) > ShlList::TRAP ? &lists[ShlList::TRAP] : nullptr;
}

void ShlTrap::LeaveLimitList()
{
    ShlList* limit = LimitList();
    // Clear empties the whole list, so the trap first makes sure that it is in it; otherwise it
    // could drop a newer trap.
    if (limit && std::ranges::count(limit->list, Ref<ShlBase>(this)) > 0)
        limit->Clear();
}

void ShlTrap::SendUnitTurnSyncTrap()
{
    const Ref<GameMain> game = GameMain::Instance();
    if (!msgTrapSync || !game->IsMulti || !game->IsMaster)
        return;
    const Ref<UnitBase> target = TargetUnit();
    // A UID of 0 stands for no target, and the receiver reads it that way.
    msgTrapSync->UID = static_cast<uint16_t>(target ? target->UID : 0);
    if (Fsm)
        msgTrapSync->setStateByString(std::string(Fsm->CurrentState().Name));
    msgTrapSync->send();
}

void ShlTrap::RecvUnitTurnSyncTrap()
{
    const Ref<GameMain> game = GameMain::Instance();
    if (!msgTrapSync || !game->IsMulti || game->IsMaster)
        return;
    const int arrived = msgTrapSync->getReceiveDataNum();
    if (arrived == 0)
        return;
    // Only the newest message counts: of 3 waiting, index 2 is read and the others are dropped.
    // The queue is emptied even when the read fails, so a bad message is not tried again.
    const bool read = msgTrapSync->receiveDataToClass(arrived - 1, false);
    msgTrapSync->deleteReceiveDataAll();
    if (!read)
        return;
    const UnitList enemies = EnemyUnits();
    const auto match = std::ranges::find_if(enemies, [&](const Ref<UnitBase>& unit) {
        // UID 0 accepts the first enemy found, which lets states without a target get through. If
        // no enemy matches, the message has no effect.
        return unit && (msgTrapSync->UID == 0 || unit->UID == msgTrapSync->UID);
    });
    if (match == enemies.end())
        return;
    const Ref<UnitBase> unit = *match;
    const std::string state = Fsm ? std::string(Fsm->CurrentState().Name) : std::string();
    switch (msgTrapSync->State)
    {
    case MsgTrapSync::DIE:
        LeaveLimitList();
        if (Fsm)
            Fsm->ShiftState("Die");
        break;
    case MsgTrapSync::CATCH: {
        ShlResurrect();
        SetTargetUnit(unit);
        LeaveLimitList();
        const Ref<CharacterBase> character = unit.As<CharacterBase>();
        // A character not yet trapped goes through the full catch, with its reaction and the
        // springing. One that is trapped already skips to the hold, so OnTrap is not called on it
        // a second time.
        if (character && !character->IsTrap())
        {
            character->SetTrapReaction();
            CatchTrap();
            if (Fsm)
                Fsm->ShiftState("Explosion");
        }
        else if (Fsm)
            Fsm->ShiftState("Catch");
        break;
    }
    case MsgTrapSync::WAIT:
        // A trap that is already waiting is left alone, so repeated messages do not reset it.
        if (state == "Wait")
            break;
        ShlResurrect();
        if (ShlList* limit = LimitList())
            limit->Add(this);
        // These steps take back a catch that the master does not have: the contact flag, the scale
        // set by the hold act, and the target's trapped state.
        AttackCheckHit = false;
        DispScale = Vec3{1, 1, 1};
        if (const Ref<UnitBase> target = TargetUnit())
        {
            target->OffTrap();
            SetTargetUnit(nullptr);
        }
        if (Fsm)
            Fsm->ShiftState("Wait");
        // The trap is armed at once here, without waiting for the thrower's OnMyTurnLeave.
        TurnLeave = true;
        Position = beforePos;
        break;
    default: break;
    }
}

namespace shl_trap
{
/// The slide's speed share for the thrower's flick: a tenth at the weakest, all of it from a full flick on.
float FlickShare(const PlayerBase& player)
{
    // A flick level of 0.5 gives 0.55 of the full speed.
    return 0.1f + 0.9f * std::clamp(player.FlickLevel, 0.0f, 1.0f);
}

/// A character that is moving or made to step on traps, and that may be trapped.
bool StepsOn(CharacterBase& character, bool moving)
{
    constexpr int Force = CharacterBase::FORCE_TRAP;
    // ToTrap is asked last, and only for a character that moves or carries the force flag in
    // either flag set.
    return (moving || (character.InstantFlag & Force) != 0 || (character.Flag & Force) != 0) && character.ToTrap();
}
} // namespace shl_trap

/// The slide from the thief's feet until it stops.
class ShlActBoovyTrapMove : public ShlActBase
{
public:
    enum class RNO
    {
        MOVE,
        END,
    };
    RNO Rno = RNO::MOVE;

    void Init() override
    {
        ShlActBase::Init();
        const Ref<ShlBase> trap = Shl();
        const Ref<PlayerBase> player = trap->ParentUnit.As<PlayerBase>();
        Rno = RNO::MOVE;
        if (!player)
            return;
        // The trap's own rotation serves as an offset from the thrower's facing. This must come
        // before the velocity, which points along the combined rotation's Z axis.
        trap->Rotation = player->Rotation * trap->Rotation;
        trap->Velocity = MathExt::GetAxisZ(trap->Rotation) * ActParam->ActionPhysicsParam.SpeedXZ.Value *
                         shl_trap::FlickShare(*player);
        trap->Friction = 0.001f;
    }

    void Move() override
    {
        ShlActBase::Move();
        // The stop is noted in one Move and the act ends in the next.
        if (Rno == RNO::END)
            EndAction();
        else if (Unit->VelocityCtrl && Unit->VelocityCtrl->IsStop)
            Rno = RNO::END;
    }

    bool OnScrPush(const BgHitInfo& wall) override
    {
        // A wall takes away all speed at once; the act still ends through the stop check in Move.
        Unit->Velocity = Vec3::Zero;
        return ShlActBase::OnScrPush(wall);
    }

    bool OnDebuff(HitInfo& mine, HitInfo& other) override
    {
        const bool answer = ShlActBase::OnDebuff(mine, other);
        const Ref<ShlTrap> trap = Shl().As<ShlTrap>();
        const Ref<CharacterBase> character = other.Unit.As<CharacterBase>();
        if (!trap || trap->AttackCheckHit || !character || !character->IsTrap())
            return answer;
        // Sliding into a unit that is already trapped frees it, to be caught anew.
        character->OffTrap();
        if (character->ToTrap())
        {
            // The flag outlives this act: the wait act then ignores further contacts and springs
            // as soon as the thrower's turn ends, even if nobody touches the trap again.
            trap->AttackCheckHit = true;
            // A target chosen earlier is kept.
            if (!trap->TargetUnit())
                trap->SetTargetUnit(character);
        }
        return answer;
    }
};

/// Lies armed from the thrower's turn end, and catches the first moving enemy that runs onto it.
class ShlActBoovyTrapWait : public ShlActBase
{
public:
    enum class RNO
    {
        INIT,
        MOVE,
    };
    RNO Rno = RNO::INIT;
    Ref<ShlTrap> trap;

    void Init() override
    {
        ShlActBase::Init();
        trap = Shl().As<ShlTrap>();
        Rno = RNO::INIT;
        if (!trap)
            return;
        // Final removes this handler, and the two must stay paired.
        if (trap->ParentUnit)
            trap->ParentUnit->OnMyTurnLeave.Add(this, &ShlActBoovyTrapWait::OnTurnLeave);
        trap->beforePos = trap->Position;
    }

    void OnTurnLeave()
    {
        if (trap)
            trap->TurnLeave = true;
    }

    bool OnDebuff(HitInfo& mine, HitInfo& other) override
    {
        ShlActBase::OnDebuff(mine, other);
        // The first contact wins: once AttackCheckHit is set, later ones change nothing. Before
        // the turn end, contacts are not recorded at all.
        if (!trap || Rno != RNO::INIT || !trap->TurnLeave || trap->AttackCheckHit)
            return true;
        const Ref<CharacterBase> character = other.Unit.As<CharacterBase>();
        if (!character)
            return true;
        if (character->CheckFlag(CharacterBase::NO_TRAP))
            return false;
        // An action type of NONE counts as standing still, so an idle character on the trap is
        // caught only if a force flag is set.
        if (shl_trap::StepsOn(*character, character->ActionType() != ActionParam::ACTION_TYPE::NONE))
        {
            trap->AttackCheckHit = true;
            if (!trap->TargetUnit())
                trap->SetTargetUnit(character);
        }
        return true;
    }

    void Move() override
    {
        ShlActBase::Move();
        // Contact and turn end may come in either order, for a hit during the slide sets the flag
        // before the trap is armed.
        if (!trap || Rno != RNO::INIT || !trap->TurnLeave || !trap->AttackCheckHit)
            return;
        if (const Ref<CharacterBase> target = trap->TargetUnit().As<CharacterBase>())
            target->SetTrapReaction();
        trap->CatchTrap();
        // Leaving INIT keeps both Move and OnDebuff from catching a second time.
        Rno = RNO::MOVE;
        EndAction();
    }

    void Final() override
    {
        ShlActBase::Final();
        if (trap && trap->ParentUnit)
            trap->ParentUnit->OnMyTurnLeave.Remove(this, &ShlActBoovyTrapWait::OnTurnLeave);
    }
};

/// The trap springs: a boss-sized catch is drawn onto it, and nobody can knock the catch away.
class ShlActBoovyTrapExplosion : public ShlActBase
{
public:
    static constexpr float DragFrames = 10;

    float timer = 0;
    Ref<CharacterBase> targetUnit;
    Ref<PlayerBase> player;

    void Init() override
    {
        ShlActBase::Init();
        timer = 0;
        const Ref<ShlBase> trap = Shl();
        targetUnit = trap->TargetUnit().As<CharacterBase>();
        player = trap->ParentUnit.As<PlayerBase>();
        if (targetUnit)
        {
            const Shared<CharacterModelSetup> model = targetUnit->CharacterModelSetup();
            // The factor 0.1 and DragFrames belong together: a gap of 3 units gives steps of 0.3,
            // and 10 of them cover it. Change one and the other must follow.
            if (model && model->IsBossSize())
                targetUnit->SetDraggingCharacter(trap, (trap->Position - targetUnit->Position) * 0.1f, DragFrames, 1,
                                                 false, false, false);
        }
        // A trap that has sprung no longer counts against its side's one.
        if (const Ref<ShlTrap> shell = trap.As<ShlTrap>(); shell && player)
        {
            if (ShlList* limit = shell->LimitList())
                limit->Clear();
        }
    }

    void Move() override
    {
        ShlActBase::Move();
        if (!targetUnit)
            return;
        timer += DeltaTime60;
        // The flag is set again on each Move, for as long as this act runs.
        targetUnit->InstantFlag |= CharacterBase::CANNOT_BE_SMASHED;
        if (timer >= DragFrames)
            targetUnit->MoveUnitForceFinal();
    }
};

/// Holds the catch, which takes more damage, until it is free.
class ShlActBoovyTrapCatch : public ShlActBase
{
public:
    enum class RNO
    {
        INIT,
        MOVE,
    };
    RNO Rno = RNO::INIT;

    void Init() override
    {
        ShlActBase::Init();
        Rno = RNO::INIT;
        const Ref<CharacterBase> target = Target();
        if (!target)
            return;
        // The trap is drawn at a size that suits the caught model; the sync's return to waiting
        // sets it back to 1.
        if (const Shared<CharacterModelSetup> model = target->CharacterModelSetup())
            Unit->DispScale = Vec3{model->TrapScale, model->TrapScale, model->TrapScale};
        float rate = 1;
        // Levels 1 to 3 pick float0 to float2, so level 2 uses float1. At other levels the rate
        // stays 1.
        switch (Shl()->Level)
        {
        case 1: rate = ActParam->float0; break;
        case 2: rate = ActParam->float1; break;
        case 3: rate = ActParam->float2; break;
        default: break;
        }
        target->SetDefDamageRate(CharacterBase::DEF_DAMAGE_RATE::BOOVY_TRAP, rate);
    }

    void Move() override
    {
        ShlActBase::Move();
        const Ref<CharacterBase> target = Target();
        if (!target)
            return;
        // The act ends one Move after the catch is found free.
        if (Rno == RNO::INIT && !target->IsTrap())
            Rno = RNO::MOVE;
        else if (Rno == RNO::MOVE)
            EndAction();
        // The trap follows its catch, so it leaves the place stored in beforePos.
        Unit->Position = target->Position;
    }

    void Final() override
    {
        ShlActBase::Final();
        if (const Ref<CharacterBase> target = Target())
            target->SetDefDamageRate(CharacterBase::DEF_DAMAGE_RATE::BOOVY_TRAP, 1);
    }

private:
    // The target is looked up on each call, so a change made by the sync handler is seen at once.
    Ref<CharacterBase> Target() const { return Shl()->TargetUnit().As<CharacterBase>(); }
};

REFLECT(ShlActBoovyTrapMove, ShlActBase);
REFLECT(ShlActBoovyTrapWait, ShlActBase);
REFLECT(ShlActBoovyTrapExplosion, ShlActBase);
REFLECT(ShlActBoovyTrapCatch, ShlActBase);
