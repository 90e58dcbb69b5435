// What happens to the light boss, its wait between turns, and the turn that starts its move.
#include "battle/character/act/ReactionActs.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/enemy/act/boss/BossActDie.h"
#include "battle/enemy/act/boss/BossActShrink.h"
#include "battle/enemy/act/boss/EmActBossFootwork.h"
#include "battle/enemy/boss/BossReactionActs.h"
#include "battle/enemy/boss/em024/Em024Act.h"
#include "core/fsm/Fsm.h"

class Em024ActDefault : public BossMotionAct<Em024>
{
    // Calls for the continuous motion when the current one runs out, and does not finish the act
    // there.
    void OnMotionOver() override { ContinuousMotionPlaySet(); }
};

// One act for the wait between turns in several states: only in the one named down_fw does the
// boss count as down.
class Em024ActFw : public BossAct<Em024, EmActBossFootwork>
{
    void Init() override
    {
        BossAct::Init();
        Em->SetFlying(false);
        Em->SetIsInDown(Fsm->CurrentState().Name == "down_fw");
        // Going to IDLE makes SetSituation keep the last real move in OldSituation, which the next
        // think reads to avoid repeating it.
        Em->SetSituation(Em024Situation::IDLE, true);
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

/// Turns to whoever stands farthest while the start motion plays; the flow leaves it at the motion's end.
class Em024ActMoveTurnStart : public Em024Act
{
    static constexpr float TurnFrame = 10;
    static constexpr float TurnRate = 0.05f;

    void Advance() override
    {
        // Step stays at 0, so once 10 frames of the motion have passed the farthest player is
        // looked up again in each frame, and the boss may switch targets while it turns.
        if (Step != 0 || Em->MotionFrame() <= TurnFrame)
            return;
        Em->SetTargetUnit(FindFarthestPlayer());
        TurnToTarget(Em->TargetUnit(), TurnRate);
    }
};

// Adds nothing to the template; the named type is what REFLECT registers and what the variant
// below derives from. The other empty types further down are also there to be registered.
class Em024ActShrink : public BossGroundFlinchAct<Em024>
{
};

/// A flinch that drops the marks of an announced attack.
class Em024ActShrinkWithoutSign : public Em024ActShrink
{
    void OnFirstStep() override
    {
        Em024ActShrink::OnFirstStep();
        Em->ClearVfxTarget();
    }
};

class Em024ActShrinkDown : public BossGroundShrinkDownAct<Em024>
{
};

class Em024ActBlowHead : public BossGroundBlowHeadAct<Em024>
{
};

class Em024ActFreeze : public ActFreeze
{
};

class Em024ActTrap : public BossTrapAct<Em024>
{
};

class Em024ActBigchef : public BossBigchefAct<Em024>
{
};

class Em024ActGetUp : public BossAct<Em024, ActGetUp>
{
};

class Em024ActDie : public BossMotionAct<Em024, BossActDie>
{
};

class Em024ActDieEnd : public BossActDieEnd
{
};

// The second name is the base that reflection is given. It skips the boss templates in between,
// while Em024ActShrinkWithoutSign names Em024ActShrink, which has its own line just above.
REFLECT(Em024ActDefault, CharacterActBase);
REFLECT(Em024ActFw, EmActBossFootwork);
REFLECT(Em024ActMoveTurnStart, CharacterActBase);
REFLECT(Em024ActShrink, BossActShrink);
REFLECT(Em024ActShrinkWithoutSign, Em024ActShrink);
REFLECT(Em024ActShrinkDown, BossActShrink);
REFLECT(Em024ActBlowHead, BossActShrink);
REFLECT(Em024ActFreeze, ActFreeze);
REFLECT(Em024ActTrap, ActTrap);
REFLECT(Em024ActBigchef, ActBigchef);
REFLECT(Em024ActGetUp, ActGetUp);
REFLECT(Em024ActDie, BossActDie);
REFLECT(Em024ActDieEnd, BossActDieEnd);
