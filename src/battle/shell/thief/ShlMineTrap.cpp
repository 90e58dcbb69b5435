/*
 * Lays a mine that slides out, waits to be marked and goes off after its thrower's turn, with the
 * host deciding in multiplayer when the wait is over. The thrower's turn events set a flag and a
 * count, the wait act's collision checks set the mark, and the act's Move weighs all three. When
 * the host's mine leaves its wait it sends a message; at the turn sync a guest's mine goes to its
 * die state if that message has come, or back to waiting if not.
 */
#include "battle/shell/thief/ShlMineTrap.h"

#include "battle/character/CharacterBase.h"
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/character/VelocityCtrl.h"
#include "battle/collision/arena/BgCollision.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/MasterDeltaTime.h"
#include "battle/framework/act/AttackParam.h"
#include "battle/shell/framework/ShlActBase.h"
#include "core/fsm/Fsm.h"
#include "core/math/MathExt.h"
#include "net/multi/sync/SkillMessages.h"

#include <algorithm>

REFLECT(ShlMineTrap, ShlBomberBase);

ShlMineTrap::ShlMineTrap() : msgMineTrapSync(New<MsgMineTrapSync>()) {}

void ShlMineTrap::Init()
{
    ShlBomberBase::Init();
    // Without a thrower no turn events arrive, so TurnCount stays 0 and the mine doesn't expire by
    // itself.
    if (ParentUnit)
    {
        ParentUnit->OnMyTurnLeave.Add(this, &ShlMineTrap::OnTurnLeave);
        ParentUnit->OnMyTurnEnter.Add(this, &ShlMineTrap::OnTurnEnter);
    }
    TurnLeave = AttackCheckHit = false;
    TurnCount = 0;
    RecvUnitTurnSync.Add(this, &ShlMineTrap::RecvUnitTurnSyncMineTrap);
}

void ShlMineTrap::Final()
{
    ShlBomberBase::Final();
    if (ParentUnit)
    {
        ParentUnit->OnMyTurnLeave.Remove(this, &ShlMineTrap::OnTurnLeave);
        ParentUnit->OnMyTurnEnter.Remove(this, &ShlMineTrap::OnTurnEnter);
    }
    DeleteRecvUnitTurnSyncMineTrap();
    if (msgMineTrapSync)
        msgMineTrapSync->releaseNetworkId();
}

void ShlMineTrap::DeleteRecvUnitTurnSyncMineTrap()
{
    RecvUnitTurnSync.Remove(this, &ShlMineTrap::RecvUnitTurnSyncMineTrap);
}

// The blast that mines pass on to each other reaches mines only.
bool ShlMineTrap::OnAttack(HitInfo& mine, HitInfo& other)
{
    // The base handles the hit even when its answer is then replaced for the chain blast.
    const bool answer = ShlBomberBase::OnAttack(mine, other);
    const Shared<AttackParam> attack = mine.AttackParam();
    if (attack && attack->AttackName == "mine_trap_frd")
        return other.Unit.As<ShlMineTrap>() != nullptr;
    return answer;
}

const char* ShlMineTrap::WaitState() const
{
    // Any level other than 1 or 2 waits in Wait3. The names must match the state machine's,
    // because the turn sync both compares with them and shifts to them.
    switch (Level)
    {
    case 1: return "Wait1";
    case 2: return "Wait2";
    default: return "Wait3";
    }
}

void ShlMineTrap::SendLeftWait()
{
    // The message goes out for a blast and for an expiry alike, so it tells the guests that the
    // wait is over but not why.
    const Ref<GameMain> game = GameMain::Instance();
    if (msgMineTrapSync && game->IsMulti && game->IsMaster)
        msgMineTrapSync->send();
}

void ShlMineTrap::RecvUnitTurnSyncMineTrap()
{
    const Ref<GameMain> game = GameMain::Instance();
    if (!msgMineTrapSync || !game->IsMulti || game->IsMaster || !Fsm)
        return;
    const bool waiting = Fsm->CurrentState().Name == WaitState();
    if (msgMineTrapSync->getReceiveDataNum() > 0)
    {
        // A mine that has already left its wait here is not forced into Die, so whatever it has
        // begun runs on.
        if (waiting)
            Fsm->ShiftState("Die");
        msgMineTrapSync->deleteReceiveDataAll();
        // One message settles the matter; with the handler gone, a later sync can't pull the mine
        // back into its wait.
        DeleteRecvUnitTurnSyncMineTrap();
        return;
    }
    // Until the host's mine has left its wait, this one waits too, whatever happened here.
    if (!waiting)
        Fsm->ShiftState(WaitState());
    ShlResurrect();
}

/// The slide from the thief's feet until it stops; it halts at the first wall.
class ShlActMineTrapMove : public ShlActBase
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
        Rno = RNO::MOVE;
        const Ref<ShlBase> mine = Shl();
        const Ref<PlayerBase> player = mine->ParentUnit.As<PlayerBase>();
        if (!player)
            return;
        // The player's rotation is applied first because the heading for the velocity is read from
        // the result.
        mine->Rotation = player->Rotation * mine->Rotation;
        // The weakest flick still gives a tenth of the act's speed: level 0 gives 0.1, level 0.5
        // gives 0.55, and level 1 or more gives the full speed.
        const float share = 0.1f + 0.9f * std::clamp(player->FlickLevel, 0.0f, 1.0f);
        mine->Velocity = MathExt::GetAxisZ(mine->Rotation) * ActParam->ActionPhysicsParam.SpeedXZ.Value * share;
        mine->Friction = 0.001f;
    }

    void Move() override
    {
        ShlActBase::Move();
        if (Rno == RNO::END)
            EndAction();
        else if (Unit->VelocityCtrl && Unit->VelocityCtrl->IsStop)
            Rno = RNO::END;
    }

    bool OnScrPush(const BgHitInfo& wall) override
    {
        Unit->Velocity = Vec3::Zero;
        Unit->Position = wall.HitPos;
        return ShlActBase::OnScrPush(wall);
    }
};

/// Waits for a moving character; once its thrower's turn is over a marked mine goes off, and one left waiting until
/// the thrower's third turn start goes away.
class ShlActMineTrapWait : public ShlActBase
{
public:
    enum class RNO
    {
        INIT,
        MOVE,
    };
    RNO Rno = RNO::INIT;
    Ref<ShlMineTrap> mineTrap;

    static constexpr float MovingSpeed = 0.01f;

    void Init() override
    {
        ShlActBase::Init();
        mineTrap = Shl().As<ShlMineTrap>();
        // A mark from before the wait is dropped, but TurnLeave is kept, so a mine that settles
        // after the turn is over needs just a new mark.
        if (mineTrap)
            mineTrap->AttackCheckHit = false;
        Rno = RNO::INIT;
    }

    bool OnAttackCheck(HitInfo& mine, HitInfo& other) override
    {
        ShlActBase::OnAttackCheck(mine, other);
        const Ref<CharacterBase> character = other.Unit.As<CharacterBase>();
        if (!mineTrap || Rno != RNO::INIT || !character)
            return true;
        // A character with this flag leaves no mark, even if it also carries FORCE_TRAP.
        if (character->CheckFlag(CharacterBase::NO_TRAP))
            return false;
        constexpr int Force = CharacterBase::FORCE_TRAP;
        // A character at rest doesn't mark the mine: speed 0.005 is ignored and 0.02 counts.
        // FORCE_TRAP in either set of flags stands in for movement.
        if (character->Velocity.Length() > MovingSpeed || (character->InstantFlag & Force) != 0 ||
            (character->Flag & Force) != 0)
        {
            mineTrap->AttackCheckHit = true;
            mineTrap->SetTargetUnit(character);
        }
        return true;
    }

    bool OnPreDamage(HitInfo& mine, HitInfo& other) override
    {
        if (!mineTrap || !other.Unit.As<ShlMineTrap>())
            return false;
        // Another mine's blow marks this one without any character near, but the mine still waits
        // for TurnLeave.
        mineTrap->AttackCheckHit = true;
        return true;
    }

    void Move() override
    {
        ShlActBase::Move();
        if (!mineTrap)
        {
            AbortAction();
            return;
        }
        if (Rno != RNO::INIT)
            return;
        // A mark made during the thrower's turn is kept until that turn ends. This is tested
        // before the expiry, so a marked mine whose count reaches 3 in the same move goes off
        // instead of going away.
        if (mineTrap->TurnLeave && mineTrap->AttackCheckHit)
        {
            Rno = RNO::MOVE;
            EndAction();
            mineTrap->SendLeftWait();
        }
        else if (mineTrap->TurnCount >= ShlMineTrap::ExpiryTurns)
        {
            AbortAction();
            mineTrap->SendLeftWait();
        }
    }
};

/// Battle time stands still for a moment as a mine goes off.
class ShlActMineTrapHit : public ShlActBase
{
public:
    void Init() override
    {
        ShlActBase::Init();
        // A value of zero or less in the act's data means no pause.
        if (ActParam->float0 > 0)
            MasterDeltaTime::Instance()->SetSlow(0, ActParam->float0);
    }

    void Move() override
    {
        ShlActBase::Move();
        // The act ends at its first move and doesn't wait for the pause to run out.
        EndAction();
    }
};

/// The blast itself, as its state's rows give it.
class ShlActMineTrapExprosion : public ShlActBase
{
};

REFLECT(ShlActMineTrapMove, ShlActBase);
REFLECT(ShlActMineTrapWait, ShlActBase);
REFLECT(ShlActMineTrapHit, ShlActBase);
REFLECT(ShlActMineTrapExprosion, ShlActBase);
