// What happens to the fire boss, and its wait between turns.
#include "battle/character/act/ReactionActs.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/enemy/act/boss/BossActDie.h"
#include "battle/enemy/act/boss/BossActShrink.h"
#include "battle/enemy/act/boss/EmActBossFootwork.h"
#include "battle/enemy/boss/BossReactionActs.h"
#include "battle/enemy/boss/em016/Em016Act.h"

class Em016ActDefault : public BossMotionAct<Em016>
{
    // The default act has no end of its own: whenever its motion is over, it asks for the motion
    // to go on.
    void OnMotionOver() override { ContinuousMotionPlaySet(); }
};

class Em016ActFw : public BossAct<Em016, EmActBossFootwork>
{
    void Init() override
    {
        BossAct::Init();
        Em->IsFlying = false;
        // The same act serves the standing and the downed wait; the state alone tells which one
        // this is. The flag must be set before the test below, which puts the fire pools out for a
        // downed boss.
        Em->SetIsInDown(Em->State() == Em016State::down_fw);
        Em->SetSituation(Em016Situation::IDLE);
        if (Em->IsInDown)
            Em->AllShlActionEnd();
    }

    void Advance() override
    {
        Em->CheckAngerEnd();
        if (Step == 0)
        {
            // Once per wait, not in every frame: the step moves on right after it. The act then
            // holds until the boss is ready for its turn.
            Em->DamageCtrl->Reset();
            NextStep();
        }
        else if (Step == 1 && Em->IsReady())
        {
            Finish();
        }
    }
};

class Em016ActShrink : public BossGroundFlinchAct<Em016>
{
};

/// A flinch that drops an announced attack.
class Em016ActShrinkWithoutSign : public BossGroundFlinchAct<Em016>
{
    void OnFirstStep() override
    {
        // This override replaces the base's first step, so the base has to be called for the
        // flinch itself to start.
        BossGroundFlinchAct::OnFirstStep();
        Em->ClearVfxTarget();
        Em->SetBreathEfc(nullptr);
    }
};

class Em016ActShrinkDown : public BossGroundShrinkDownAct<Em016>
{
};

/// Falls out of the air, breath and telegraphs gone.
class Em016ActFall : public BossBackwardFlinchAct<Em016>
{
    void OnFirstStep() override
    {
        // The base starts the flinch; the lines after it take back what an airborne or announcing
        // act may have left on: flight, marks and breath.
        BossBackwardFlinchAct::OnFirstStep();
        Em->IsFlying = false;
        Em->ClearVfxTarget();
        Em->SetBreathEfc(nullptr);
    }
};

class Em016ActBlowHead : public BossGroundBlowHeadAct<Em016>
{
};

class Em016ActFreeze : public ActFreeze
{
};

class Em016ActTrap : public ActTrap
{
};

class Em016ActBigchef : public ActBigchef
{
    void Init() override
    {
        ActBigchef::Init();
        // Comes after the base's Init, so that the flag ends up false whatever was set before.
        Character()->SetIsInDown(false);
    }
};

/// Gets up; each time, the next knock-down takes more.
class Em016ActGetUp : public BossAct<Em016, ActGetUp>
{
    static constexpr int GaugeRisePerGetUp = 100;

    void Advance() override
    {
        if (Step == 0)
        {
            // The step guard makes this happen once per act. A maximum of 300 becomes 400 after
            // the first rise and 500 after the second.
            Em->KnockDownGaugeMax += GaugeRisePerGetUp;
            NextStep();
        }
    }
};

class Em016ActDie : public BossMotionAct<Em016, BossActDie>
{
    void OnFirstStep() override
    {
        Em->IsFlying = false;
        Em->SetBreathEfc(nullptr);
        Em->ClearVfxTarget();
        // The pools are removed without bursting; FirePoolExplosion is the call that makes them
        // burst.
        Em->AllShlActionEnd();
    }
};

class Em016ActDieEnd : public BossActDieEnd
{
};

REFLECT(Em016ActDefault, CharacterActBase);
REFLECT(Em016ActFw, EmActBossFootwork);
REFLECT(Em016ActShrink, BossActShrink);
REFLECT(Em016ActShrinkWithoutSign, BossActShrink);
REFLECT(Em016ActShrinkDown, BossActShrink);
REFLECT(Em016ActFall, BossActShrink);
REFLECT(Em016ActBlowHead, BossActShrink);
REFLECT(Em016ActFreeze, ActFreeze);
REFLECT(Em016ActTrap, ActTrap);
REFLECT(Em016ActBigchef, ActBigchef);
REFLECT(Em016ActGetUp, ActGetUp);
REFLECT(Em016ActDie, BossActDie);
REFLECT(Em016ActDieEnd, BossActDieEnd);
