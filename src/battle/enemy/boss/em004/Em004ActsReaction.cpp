// What happens to the ice dragon when it is hit, knocked down or killed, its wait between turns and its turn's end.
#include "battle/character/act/ReactionActs.h"
#include "battle/character/act/TurnActs.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/enemy/act/boss/BossActDie.h"
#include "battle/enemy/act/boss/BossActShrink.h"
#include "battle/enemy/act/boss/EmActBossFootwork.h"
#include "battle/enemy/act/turn/EmActDamageEnd.h"
#include "battle/enemy/boss/em004/Em004Act.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "core/fsm/Fsm.h"

namespace em004_reaction
{
constexpr float CounterTurnRate = 0.03f;
constexpr const char* BackwardVfxName = "efp_bossbackward_00";
} // namespace em004_reaction

class Em004ActDefault : public BossMotionAct<Em004>
{
    void OnMotionOver() override { ContinuousMotionPlaySet(); }
};

/// Stands between turns; a water dragon keeps a haze of ice about it.
class Em004ActFw : public BossAct<Em004, EmActBossFootwork>
{
    void Init() override
    {
        BossAct::Init();
        Em->SetIsInDown(Em->State() == Em004State::down_fw);
        Em->SetSituation(Em004Situation::IDLE, true);
        if (!residentIce && Em->IsWater())
        {
            residentIce = VfxSystem::Instance()->Play(Em004::flowIceFbxName, Em->GetNode());
            if (residentIce)
                residentIce->SetConstraintTarget(Em->GetNode());
        }
        Em->AttackRangeSize = 0;
    }

    void Advance() override
    {
        // A counter anger outlasts the wait; an ordinary one may end here.
        if (!Em->AngerCondition->IsAngerByCounter())
            Em->CheckAngerEnd();
        if (Step == 0)
        {
            Em->DamageCtrl->Reset();
            NextStep();
        }
        else if (Step == 1)
        {
            Em->UseNeckCtrl = true;
            if (Em->IsReady())
                Finish();
        }
    }

    VfxHandle residentIce;
};

/// A flinch; a countering dragon turns to whoever provoked it meanwhile.
class Em004ActShrink : public BossAct<Em004, BossActShrink>
{
    void Advance() override
    {
        if (Step == 0)
        {
            backWardVfx = VfxSystem::Instance()->Play(backWordVfxName, Em->GetNode());
            if (backWardVfx)
                backWardVfx->SetConstraintTarget(Em->GetNode());
            NextStep();
            return;
        }
        if (Step != 1)
            return;
        if (!Em->IsIceRaid())
        {
            const Ref<UnitBase> provoker = Em->firstAttackedPlayer;
            if (Em->AngerCondition->IsPreDamagedCauseOfCounterDamage() && !Em->IsCounterLoop() &&
                !Em->IsDoubleAttackLoop())
                TurnToTarget(provoker, em004_reaction::CounterTurnRate);
            if (Em->State() == Em004State::dm_sp02_sign_magic)
                TurnToTarget(provoker, em004_reaction::CounterTurnRate);
        }
        if (Em->IsMotionEnd())
            Finish();
    }

    std::string backWordVfxName = em004_reaction::BackwardVfxName;
    VfxHandle backWardVfx;
};

class Em004ActShrinkDown : public BossAct<Em004, BossActShrink>
{
    void Init() override
    {
        BossAct::Init();
        Em->SetIsInDown(true);
    }

    void Advance() override
    {
        Em->InstantFlag |= CharacterBase::CAN_BE_SMASHED;
        if (Step == 0)
        {
            Em->SetTargetUnit(Em->getTargetPlayer());
            NextStep();
        }
        else if (Step == 1 && Em->IsMotionEnd())
        {
            Finish();
        }
    }
};

class Em004ActBlowHead : public BossAct<Em004, BossActShrink>
{
    void Advance() override
    {
        Em->CheckAngerEnd();
        if (Step == 0)
        {
            Em->SetTargetUnit(Em->getTargetPlayer());
            NextStep();
        }
        else if (Step == 1 && FollowMotionEnd())
        {
            Finish();
        }
    }
};

/// Gets up; a water dragon without a live piece of ice puts its armour on again.
class Em004ActGetUp : public BossAct<Em004, ActGetUp>
{
    void Advance() override
    {
        if (Step == 0)
        {
            NextStep();
            return;
        }
        if (!Em->IsWater() || Rno == RNO::END)
            return;
        if (!Em->IsBigchef() && !Em->IceManager_.IsAnyPlaying())
            Em->IceManager_.SpawnIceAllOver();
        Rno = RNO::END;
        EndAction();
        ContinuousMotionPlaySet();
        Em->SetIsInDown(false);
    }
};

class Em004ActFreeze : public ActFreeze
{
};

class Em004ActTrap : public BossAct<Em004, ActTrap>
{
    void Init() override
    {
        BossAct::Init();
        Em->SetIsInDown(true);
        Em->AttackRangeSize = 0;
    }
};

class Em004ActBigchef : public ActBigchef
{
    void Init() override
    {
        ActBigchef::Init();
        Character()->SetIsInDown(false);
    }
};

class Em004ActDie : public BossMotionAct<Em004, BossActDie>
{
    void OnFirstStep() override { Em->AttackRangeSize = 0; }
};

/// The end of its death: the tail goes limp, and the armour shatters once its death is certain.
class Em004ActDieEnd : public BossAct<Em004, BossActDieEnd>
{
    void Init() override
    {
        BossAct::Init();
        hasShattered = false;
    }

    void Advance() override
    {
        if (Step == 0)
        {
            Em->SetTailChainRate(0);
            NextStep();
        }
        else if (!hasShattered && Em->DieReq)
        {
            Em->IceManager_.BreakAllIce();
            hasShattered = true;
        }
    }

    bool hasShattered = false;
};

class Em004ActDamageEnd : public EmActDamageEnd
{
};

/// Ends the turn, and tells the flow whether the dragon may go on to its counter.
class Em004ActChangeTurn : public BossAct<Em004, ActChangeTurn>
{
    void Advance() override
    {
        Em->CheckAngerEnd();
        if (!Em->AngerCondition->CanCounter())
        {
            Fsm->SetParameter("IsCanMove", false);
            return;
        }
        if ((Em->IsWater() && Em->IsBreakenAllIce()) || Em->isWood() || Em->IsFire())
            Fsm->SetParameter("IsCanMove", true);
    }

    void Final() override
    {
        BossAct::Final();
        Em->IceManager_.UpdateIsAllIceBroken();
    }
};

REFLECT(Em004ActDefault, CharacterActBase);
REFLECT(Em004ActFw, EmActBossFootwork);
REFLECT(Em004ActShrink, BossActShrink);
REFLECT(Em004ActShrinkDown, BossActShrink);
REFLECT(Em004ActBlowHead, BossActShrink);
REFLECT(Em004ActGetUp, ActGetUp);
REFLECT(Em004ActFreeze, ActFreeze);
REFLECT(Em004ActTrap, ActTrap);
REFLECT(Em004ActBigchef, ActBigchef);
REFLECT(Em004ActDie, BossActDie);
REFLECT(Em004ActDieEnd, BossActDieEnd);
REFLECT(Em004ActDamageEnd, EmActDamageEnd);
REFLECT(Em004ActChangeTurn, ActChangeTurn);
