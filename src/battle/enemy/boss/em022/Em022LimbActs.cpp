// The acts of a golem limb: hidden on the body, flying off, its turns on its own, its flinch, and its death, in which
// it keeps its unit until the golem blows it off.
#include "battle/character/PlayerBase.h"
#include "battle/character/act/ReactionActs.h"
#include "battle/character/motion/MotionCtrl.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/enemy/act/turn/EmActFootworkBase.h"
#include "battle/enemy/boss/BossAct.h"
#include "battle/enemy/boss/em022/Em022.h"
#include "battle/enemy/boss/em022/Em022Limb.h"
#include "battle/framework/UnitManager.h"
#include "battle/stage/TurnManager.h"
#include "core/audio/AudioSystem.h"
#include "core/fsm/Fsm.h"
#include "ui/battle/BattleHudCharacterContext.h"

namespace em022_limb_acts
{
constexpr int ParkedWaitingTime = TurnManager::WaitTimeMax;
constexpr float ShrinkSettleFrame = 50;

/// The turns that the limb's plate shows until it acts.
void ShowTurns(Em022Limb& limb)
{
    if (limb.BattleHudCharacterContext)
        limb.BattleHudCharacterContext->SetTurnCount(limb.AppearWaitingTime);
}

/// Where the queue holds the party's first player, or -1.
int FirstPlayerIndex()
{
    const auto& nodes = TurnManager::Instance()->NodeList;
    for (int index = 0; index < std::ssize(nodes); ++index)
    {
        const auto player = nodes[index]->Unit.As<PlayerBase>();
        if (player && player->PlayerOrder == 0)
            return index;
    }
    return -1;
}

int IndexOf(Ref<CharacterBase> unit)
{
    const auto& nodes = TurnManager::Instance()->NodeList;
    for (int index = 0; index < std::ssize(nodes); ++index)
    {
        if (nodes[index]->Unit == unit)
            return index;
    }
    return -1;
}

/// Takes the flying limb's place in the queue: before the body, before the first player, or by its waiting time.
void Requeue(Em022Limb& limb)
{
    const auto turns = TurnManager::Instance();
    if (!turns)
        return;
    const Ref<CharacterBase> self(&limb);
    if (limb.IsMyTurn)
    {
        limb.ChangeOrderByTime(limb.AppearWaitingTime);
        return;
    }
    turns->Remove(self);
    if (limb.PreviousMove)
    {
        const int body = limb.BodyUnit ? IndexOf(limb.BodyUnit) : -1;
        if (body > 0)
            turns->EntryByIndex(self, body)->WaitingTime = limb.AppearWaitingTime;
        else
            turns->Entry(self, limb.AppearWaitingTime);
        return;
    }
    if (limb.AppearWaitingTime > 1)
    {
        turns->Entry(self, limb.AppearWaitingTime);
        return;
    }
    // Without the first player in the queue the limb is queued by its waiting time, so that it never drops out.
    const int player = FirstPlayerIndex();
    if (player > 0)
        turns->EntryByIndex(self, player);
    else
        turns->Entry(self, limb.AppearWaitingTime);
}
} // namespace em022_limb_acts

using Em022LimbAct = BossAct<Em022Limb>;

/// Thrown from its joint, it slides out and joins the turn queue.
class Em022LimbActAppear : public Em022LimbAct
{
    void Init() override
    {
        Em022LimbAct::Init();
        Em->Velocity = Em->AppearVelocity;
        Em->Acceleration = Vec3::Zero;
        Em->Friction = Em->AppearFriction;
        em022_limb_acts::ShowTurns(*Em);
        em022_limb_acts::Requeue(*Em);
        Em->ChangeMoveLine(UnitManager::MOVE_LINE::ENEMY);
    }

    void Advance() override { Em->InstantFlag |= CharacterBase::CAN_BE_SMASHED; }
};

/// Flung off for good when the golem's final mode is forced: it flies through walls, untouchable, and breaks.
class Em022LimbActAppearDie : public Em022LimbAct
{
    void Init() override
    {
        Em022LimbAct::Init();
        Em->Velocity = Em->AppearVelocity;
        Em->Friction = 0;
        em022_limb_acts::ShowTurns(*Em);
    }

    void Advance() override { Em->InstantFlag |= CharacterBase::NO_BG_HIT | CharacterBase::DAMAGE_OFF; }

    void Final() override
    {
        Em022LimbAct::Final();
        if (!Em->IsDead)
        {
            Em->PlayDeadSparkVfx();
            Em->DamageCtrl->SetHP(0);
            Em->IsDead = true;
        }
    }
};

/// On the body: hidden, parked in the queue and carried along.
class Em022LimbActIdle : public Em022LimbAct
{
public:
    enum class RNO
    {
        INIT,
        MOVE,
        END,
    };

    RNO Rno = RNO::INIT;

private:
    void Init() override
    {
        Em022LimbAct::Init();
        Rno = RNO::INIT;
        Em->HideUnit();
        Em->ChangeMoveLine(UnitManager::MOVE_LINE::ENEMY_IDLE);
        if (Em->IsMyTurn)
            Em->ChangeTurnByTime();
        if (const auto turns = TurnManager::Instance(); turns && !Em->IsMyTurn)
            turns->ChangeOrderByTime(Em, em022_limb_acts::ParkedWaitingTime);
        if (Em->CollisionManager)
            Em->CollisionManager->Clear();
        Em->StopDeadSparkVfx();
    }

    void Advance() override
    {
        // Hidden on the body, it is no target of its own, and pushes nothing: its motion's shapes, installed in the
        // first frame, go too.
        Em->InstantFlag |= CharacterBase::NO_BG_HIT | CharacterBase::DAMAGE_OFF;
        if (Rno == RNO::INIT && Em->CollisionManager)
            Em->CollisionManager->Clear();
        FollowBody();
        Rno = RNO::MOVE;
        // A limb set out alone fights on its own from the start.
        if (Em->AppearType == WaveUnitAppearType::Em022ZakoTest)
        {
            Rno = RNO::END;
            Em->SetAllDisp(true);
            Em->ChangeOrderByTime(Em->AppearWaitingTime);
            Fsm->ShiftState("fw", 0);
        }
    }

    void MoveAfter() override
    {
        Em022LimbAct::MoveAfter();
        FollowBody();
    }

    void FollowBody() const
    {
        if (!Em->BodyUnit)
            return;
        Em->Position = Em->DispPosition = Em->BodyUnit->Position;
        Em->Velocity = Vec3::Zero;
    }

    void Final() override
    {
        Em022LimbAct::Final();
        Em->SetAllDisp(true);
    }
};

/// Waits for its turn; while the golem dies, it stands still.
class Em022LimbActFw : public BossAct<Em022Limb, EmActFootworkBase>
{
public:
    enum class RNO
    {
        INIT,
        MOVE,
        BODY_DEAD,
        END,
    };

    RNO Rno = RNO::INIT;

private:
    void Init() override
    {
        BossAct::Init();
        Em->ChangeMoveLine(UnitManager::MOVE_LINE::ENEMY);
        Em->StopDeadSparkVfx();
        Rno = RNO::INIT;
    }

    void Advance() override
    {
        Em->CheckAngerEnd();
        const bool bodyDying = Em->BodyUnit && Em->BodyUnit->IsInDieState;
        switch (Rno)
        {
        case RNO::INIT:
            Em->DamageCtrl->Reset();
            Rno = RNO::MOVE;
            break;
        case RNO::MOVE:
            if (bodyDying)
            {
                Rno = RNO::BODY_DEAD;
                Em->MotionCtrl->MotionSpeed = 0;
            }
            else if (Em->IsReady())
            {
                Rno = RNO::END;
                EndAction();
            }
            break;
        case RNO::BODY_DEAD:
            if (Em->BodyUnit && !bodyDying)
            {
                Rno = RNO::MOVE;
                Em->MotionCtrl->MotionSpeed = EmActFootworkBase::DrawMotionSpeed(*Em);
            }
            break;
        case RNO::END: break;
        }
    }

    void Final() override
    {
        BossAct::Final();
        Em->MotionCtrl->MotionSpeed = 1;
    }
};

/// Knocked about by a flinch, as far as the blow sends it.
class Em022LimbActShrink : public Em022LimbAct
{
public:
    enum class RNO
    {
        INIT,
        WAIT,
        END,
    };

    RNO Rno = RNO::INIT;

private:
    void Init() override
    {
        Em022LimbAct::Init();
        Em->Velocity = Em->DamageCtrl->DamageDir * Em->DamageCtrl->Speed;
        Em->Acceleration = Vec3::Zero;
        Em->Friction = Em->DamageCtrl->BlowFriction;
        Rno = RNO::INIT;
    }

    void Advance() override
    {
        Em->InstantFlag |= CharacterBase::CAN_BE_SMASHED;
        if (Rno == RNO::INIT)
        {
            Rno = RNO::WAIT;
        }
        else if (Rno == RNO::WAIT && Em->MotionFrame() >= em022_limb_acts::ShrinkSettleFrame)
        {
            Em->Friction = ActParam->ActionPhysicsParam.Friction.Value;
            Rno = RNO::END;
        }
    }
};

/// Dead: it clears its bit on the body, passes its turns, and goes when the golem blows it off.
class Em022LimbActDieEnd : public BossAct<Em022Limb, EmActFootworkBase>
{
public:
    enum class RNO
    {
        INIT,
        MOVE,
        END,
    };

    RNO Rno = RNO::INIT;

private:
    void Init() override
    {
        BossAct::Init();
        Em->ChangeMoveLine(UnitManager::MOVE_LINE::ENEMY);
        if (Em->BodyUnit)
            Em->BodyUnit->LimbUnitFlag &= ~Em->LimbType;
        Rno = RNO::INIT;
    }

    void Advance() override
    {
        if (Rno == RNO::INIT)
        {
            if (Em->IsMyTurn && IsAnotherUnitBusy())
                return;
            if (Em->IsMyTurn)
                Em->ChangeTurnByTime();
            Rno = RNO::MOVE;
        }
        else if (Rno == RNO::MOVE)
        {
            if (Em->IsMyTurn)
                Em->ChangeTurnByTime();
            if (Em->EraseReqEm022Limb)
            {
                Em->Kill();
                Rno = RNO::END;
            }
        }
    }
};

/// Drops its items as it dies; a guest waits for the host's word first.
class Em022LimbActDropItem : public Em022LimbAct
{
public:
    enum class RNO
    {
        INIT,
        MOVE,
        WAIT,
        WAIT_FREEZE_DIE,
        END,
    };

    RNO Rno = RNO::INIT;

private:
    void Init() override
    {
        Em022LimbAct::Init();
        Rno = RNO::INIT;
    }

    void Advance() override
    {
        switch (Rno)
        {
        case RNO::INIT:
            if (Em->AwaitDeathFromHost())
                Rno = RNO::MOVE;
            break;
        case RNO::MOVE:
            Rno = RNO::WAIT;
            if (Em->IsFreeze())
            {
                Rno = RNO::WAIT_FREEZE_DIE;
                AudioSystem::Instance()->Play("vanish_dead_em_ice");
            }
            else
            {
                Em->DropItems();
            }
            break;
        case RNO::WAIT:
        case RNO::WAIT_FREEZE_DIE:
            Rno = RNO::END;
            EndAction();
            break;
        case RNO::END: break;
        }
    }
};

class Em022LimbActBigchef : public ActBigchef
{
};

class Em022LimbActFreeze : public ActFreeze
{
};

class Em022LimbActTrap : public ActTrap
{
};

/// A limb's own turn: it turns to the nearest player and tumbles into it at the act's speed.
class Em022LimbActAttack : public BossMotionAct<Em022Limb>
{
    void OnFirstStep() override
    {
        if (const Ref<UnitBase> target = FindNearestPlayer())
        {
            Vec3 toTarget = target->Position - Em->Position;
            toTarget.y = 0;
            Em->FaceTo(toTarget);
        }
        Em->Velocity = Em->Forward() * ActParam->float0;
    }
};

REFLECT(Em022LimbActAppear, CharacterActBase);
REFLECT(Em022LimbActAppearDie, CharacterActBase);
REFLECT(Em022LimbActIdle, CharacterActBase);
REFLECT(Em022LimbActFw, EmActFootworkBase);
REFLECT(Em022LimbActShrink, CharacterActBase);
REFLECT(Em022LimbActDieEnd, EmActFootworkBase);
REFLECT(Em022LimbActDropItem, CharacterActBase);
REFLECT(Em022LimbActBigchef, ActBigchef);
REFLECT(Em022LimbActFreeze, ActFreeze);
REFLECT(Em022LimbActTrap, ActTrap);
REFLECT(Em022LimbActAttack, CharacterActBase);
