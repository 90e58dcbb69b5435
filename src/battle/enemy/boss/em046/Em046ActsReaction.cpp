// What happens to the helmet crab: its waits between turns, the check that keeps it down after its head strike, its
// reactions to hits and its death.
#include "battle/character/act/ReactionActs.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/enemy/act/boss/BossActDie.h"
#include "battle/enemy/act/boss/BossActShrink.h"
#include "battle/enemy/act/boss/EmActBossFootwork.h"
#include "battle/enemy/boss/BossReactionActs.h"
#include "battle/enemy/boss/em046/Em046Act.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "core/fsm/Fsm.h"

/// Plays its motion, then the next one, and ends.
class Em046ActDefault : public BossMotionAct<Em046>
{
    void OnMotionOver() override { ContinuousMotionPlaySet(); }
};

/// Stands, or lies down, until its turn is ready; an anger that has lasted its turns ends here.
class Em046Actfw : public BossAct<Em046, EmActBossFootwork>
{
    void Init() override
    {
        BossAct::Init();
        Em->SetIsInDown(Em->Fsm->CurrentState().Name == "down_fw");
    }

    void Advance() override
    {
        Em->CheckAngerEnd();
        if (Step == 0)
        {
            Em->DamageCtrl->Reset();
            NextStep();
        }
        if (Step == 1 && Em->IsReady())
            Finish();
    }
};

/// Keeps the crab down while its head strike's daze lasts: aborts, and so keeps it lying, once for each turn left.
class Em046ActGetupCheck : public Em046Act
{
    void Init() override
    {
        Em046Act::Init();
        if (Em->DownCount < 1)
        {
            EndAction();
            return;
        }
        --Em->DownCount;
        AbortAction();
    }
};

class Em046ActGetup : public ActGetUp
{
};

/// Clears what the hit left behind and goes back to standing, or lying, in place.
class Em046ActDamageEnd : public ActDamageEnd
{
    void Init() override
    {
        ActDamageEnd::Init();
        const Ref<Em046> em = Unit.As<Em046>();
        if (!em || em->IsFreeze() || em->IsDead)
            return;
        em->SetMotion(em->IsInDown ? "down_fw" : "fw", 0, -1, nullptr, /*skipSameMotion=*/true);
    }
};

/// The flinch, with the boss's backward effect.
class Em046ActShrink : public BossMotionAct<Em046, BossActShrink>
{
    void OnFirstStep() override { VfxSystem::Instance()->Play("efp_bossbackward_00", Em->GetNode()); }
    void OnMotionOver() override { ContinuousMotionPlaySet(); }
};

/// The flinch where it lies.
class Em046ActShrinkDown : public BossMotionAct<Em046, BossActShrink>
{
    void OnFirstStep() override { VfxSystem::Instance()->Play("efp_bossbackward_00", Em->GetNode()); }
    void OnMotionOver() override { ContinuousMotionPlaySet(); }
};

class Em046ActBlowHead : public BossMotionAct<Em046, BossActShrink>
{
};

class Em046ActFreeze : public ActFreeze
{
};

class Em046ActTrap : public BossTrapAct<Em046>
{
};

class Em046ActBigchef : public BossBigchefAct<Em046>
{
};

class Em046ActDie : public BossMotionAct<Em046, BossActDie>
{
};

class Em046ActDieEnd : public BossActDieEnd
{
};

REFLECT(Em046ActDefault, CharacterActBase);
REFLECT(Em046Actfw, EmActBossFootwork);
REFLECT(Em046ActGetupCheck, CharacterActBase);
REFLECT(Em046ActGetup, ActGetUp);
REFLECT(Em046ActDamageEnd, ActDamageEnd);
REFLECT(Em046ActShrink, BossActShrink);
REFLECT(Em046ActShrinkDown, BossActShrink);
REFLECT(Em046ActBlowHead, BossActShrink);
REFLECT(Em046ActFreeze, ActFreeze);
REFLECT(Em046ActTrap, ActTrap);
REFLECT(Em046ActBigchef, ActBigchef);
REFLECT(Em046ActDie, BossActDie);
REFLECT(Em046ActDieEnd, BossActDieEnd);
