// What happens to the slime-birthing boss, and its wait between turns.
#include "battle/character/act/ReactionActs.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/enemy/act/boss/BossActDie.h"
#include "battle/enemy/act/boss/BossActShrink.h"
#include "battle/enemy/act/boss/EmActBossFootwork.h"
#include "battle/enemy/boss/BossReactionActs.h"
#include "battle/enemy/boss/em028/Em028Act.h"
#include "core/fsm/Fsm.h"

// When a motion runs out the act carries on with the motion set instead of finishing.
class Em028ActDefault : public BossMotionAct<Em028>
{
    void OnMotionOver() override { ContinuousMotionPlaySet(); }
};

// Serves both standing and lying waits. It clears what DamageCtrl gathered once, at step 0, and
// finishes only when the boss is ready.
class Em028ActFw : public BossAct<Em028, EmActBossFootwork>
{
    void Init() override
    {
        BossAct::Init();
        // The flow's state name alone tells the two waits apart: `down_fw` marks the boss as down,
        // and any other state stands it up again. Renaming that state in the flow would break
        // this.
        Em->SetIsInDown(Em->Fsm->CurrentState().Name == "down_fw");
    }

    void Advance() override
    {
        // Outside the steps, so the end of anger is looked for on every frame of the wait.
        Em->CheckAngerEnd();
        if (Step == 0)
        {
            Em->DamageCtrl->Reset();
            NextStep();
        }
        else if (Step == 1 && Em->IsReady())
        {
            Finish();
        }
    }
};

/// A flinch in which it keeps turning to whoever it is after.
class Em028ActShrink : public BossMotionAct<Em028, BossActShrink>
{
    void Advance() override
    {
        // Turning is limited to step 1, and without a target the boss keeps its facing. The shared
        // flinch advances in either case.
        if (Step == 1)
        {
            if (const Ref<UnitBase> target = Em->TargetUnit())
                TurnToTarget(target, 0.02f);
        }
        BossMotionAct::Advance();
    }
};

class Em028ActShrinkDown : public BossShrinkDownAct<Em028>
{
};

class Em028ActBlowHead : public BossBlowHeadAct<Em028>
{
    void Init() override
    {
        BossBlowHeadAct::Init();
        // A boss knocked over in the middle of an attack would otherwise leave its range mark on
        // the ground.
        Em->ClearVfxTarget();
    }
};

class Em028ActBlown : public BossUnmarkingAct<Em028, ActBlown>
{
};

class Em028ActBoundDownEnter : public BossDownMotionAct<Em028>
{
};

class Em028ActFreeze : public BossUnmarkingAct<Em028, ActFreeze>
{
};

class Em028ActTrap : public BossTrapAct<Em028>
{
};

class Em028ActBigchef : public BossBigchefAct<Em028>
{
};

class Em028ActGetUp : public ActGetUp
{
};

class Em028ActDie : public BossMotionAct<Em028, BossActDie>
{
    // The mark goes as dying begins, not when the death motion is over.
    void OnFirstStep() override { Em->ClearVfxTarget(); }
};

class Em028ActDieEnd : public BossActDieEnd
{
};

// Each line names the shared act as the reflected base, not the boss template in between:
// Em028ActBlowHead derives from BossBlowHeadAct but is registered under BossActShrink.
REFLECT(Em028ActDefault, CharacterActBase);
REFLECT(Em028ActFw, EmActBossFootwork);
REFLECT(Em028ActShrink, BossActShrink);
REFLECT(Em028ActShrinkDown, BossActShrink);
REFLECT(Em028ActBlowHead, BossActShrink);
REFLECT(Em028ActBlown, ActBlown);
REFLECT(Em028ActBoundDownEnter, CharacterActBase);
REFLECT(Em028ActFreeze, ActFreeze);
REFLECT(Em028ActTrap, ActTrap);
REFLECT(Em028ActBigchef, ActBigchef);
REFLECT(Em028ActGetUp, ActGetUp);
REFLECT(Em028ActDie, BossActDie);
REFLECT(Em028ActDieEnd, BossActDieEnd);
