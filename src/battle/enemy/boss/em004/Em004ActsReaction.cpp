// What happens to the ice dragon when it is hit, knocked down or killed, its wait between turns and its turn's end.
#include "battle/character/act/TurnActs.h"
#include "battle/enemy/act/turn/EmActDamageEnd.h"
#include "battle/enemy/boss/BossReactionActs.h"
#include "battle/enemy/boss/em004/Em004Act.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "core/fsm/Fsm.h"

namespace em004_reaction
{
constexpr float CounterTurnRate = 0.03f;
} // namespace em004_reaction

class Em004ActDefault : public BossFollowMotionAct<Em004>
{
};

/// Stands between turns; a water dragon keeps a haze of ice about it.
class Em004ActFw : public BossWatchfulFootworkAct<Em004>
{
    void Init() override
    {
        BossWatchfulFootworkAct::Init();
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

    // A counter anger outlasts the wait; an ordinary one may end here.
    void EndAngerIfDue() override
    {
        if (!Em->AngerCondition->IsAngerByCounter())
            Em->CheckAngerEnd();
    }

    VfxHandle residentIce;
};

/// A flinch; a countering dragon turns to whoever provoked it meanwhile.
class Em004ActShrink : public BossStaggerShrinkAct<Em004>
{
    void WhileFlinching() override
    {
        if (Em->IsIceRaid())
            return;
        const Ref<UnitBase> provoker = Em->firstAttackedPlayer;
        if (Em->AngerCondition->IsPreDamagedCauseOfCounterDamage() && !Em->IsCounterLoop() && !Em->IsDoubleAttackLoop())
            TurnToTarget(provoker, em004_reaction::CounterTurnRate);
        if (Em->State() == Em004State::dm_sp02_sign_magic)
            TurnToTarget(provoker, em004_reaction::CounterTurnRate);
    }
};

class Em004ActShrinkDown : public BossAimedShrinkDownAct<Em004>
{
};

class Em004ActBlowHead : public BossAimedBlowHeadAct<Em004>
{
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

class Em004ActTrap : public BossTrapAct<Em004>
{
    void Init() override
    {
        BossTrapAct::Init();
        Em->AttackRangeSize = 0;
    }
};

class Em004ActBigchef : public BossBigchefAct<Em004>
{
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
