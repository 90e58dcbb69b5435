// What happens to the poison boss, and its wait between turns.
#include "battle/character/act/ReactionActs.h"
#include "battle/character/act/TurnActs.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/enemy/act/boss/BossActDie.h"
#include "battle/enemy/act/boss/BossActShrink.h"
#include "battle/enemy/act/boss/EmActBossFootwork.h"
#include "battle/enemy/act/turn/EmActDamageEnd.h"
#include "battle/enemy/boss/em036/Em036Act.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"

class Em036ActDefault : public BossMotionAct<Em036>
{
    void OnMotionOver() override { ContinuousMotionPlaySet(); }
};

/// Stands between turns, its head on its target; the first time, it brings out the keeper of its mushrooms or rocks.
class Em036ActFw : public BossAct<Em036, EmActBossFootwork>
{
    void Init() override
    {
        BossAct::Init();
        Em->SetIsInDown(Em->State() == Em036State::down_fw);
        Em->SetSituation(Em036Situation::IDLE, true);
        Em->AttackRangeSize = 0;
        Em->CreateGimmickCtrl();
    }

    void Advance() override
    {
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
};

/// A flinch, with the dust of its stagger following it.
class Em036ActShrink : public BossAct<Em036, BossActShrink>
{
    void Advance() override
    {
        if (Step == 0)
        {
            backWardVfx = VfxSystem::Instance()->Play(backWordVfxName, Em->GetNode());
            if (backWardVfx)
                backWardVfx->SetConstraintTarget(Em->GetNode());
            NextStep();
        }
        else if (Step == 1 && Em->IsMotionEnd())
        {
            Finish();
        }
    }

    std::string backWordVfxName = "efp_bossbackward_00";
    VfxHandle backWardVfx;
};

class Em036ActShrinkDown : public BossAct<Em036, BossActShrink>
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

class Em036ActBlowHead : public BossAct<Em036, BossActShrink>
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

/// Gets up; a fire boss stands up in its barrier again.
class Em036ActGetUp : public BossAct<Em036, ActGetUp>
{
    void Final() override
    {
        BossAct::Final();
        if (Em->IsFire() && !Em->isBarrier)
            Em->SetFlameBarrier();
    }
};

class Em036ActFreeze : public ActFreeze
{
};

class Em036ActTrap : public BossAct<Em036, ActTrap>
{
    void Init() override
    {
        BossAct::Init();
        Em->SetIsInDown(true);
        Em->AttackRangeSize = 0;
    }
};

class Em036ActBigchef : public ActBigchef
{
    void Init() override
    {
        ActBigchef::Init();
        Character()->SetIsInDown(false);
    }
};

class Em036ActDie : public BossMotionAct<Em036, BossActDie>
{
};

class Em036ActDieEnd : public BossAct<Em036, BossActDieEnd>
{
    void Advance() override
    {
        if (Step == 0)
        {
            Em->SetTailChainRate(0);
            NextStep();
        }
    }
};

class Em036ActDamageEnd : public EmActDamageEnd
{
};

class Em036ActChangeTurn : public ActChangeTurn
{
};

REFLECT(Em036ActDefault, CharacterActBase);
REFLECT(Em036ActFw, EmActBossFootwork);
REFLECT(Em036ActShrink, BossActShrink);
REFLECT(Em036ActShrinkDown, BossActShrink);
REFLECT(Em036ActBlowHead, BossActShrink);
REFLECT(Em036ActGetUp, ActGetUp);
REFLECT(Em036ActFreeze, ActFreeze);
REFLECT(Em036ActTrap, ActTrap);
REFLECT(Em036ActBigchef, ActBigchef);
REFLECT(Em036ActDie, BossActDie);
REFLECT(Em036ActDieEnd, BossActDieEnd);
REFLECT(Em036ActDamageEnd, EmActDamageEnd);
REFLECT(Em036ActChangeTurn, ActChangeTurn);
