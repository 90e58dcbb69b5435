// What happens to the shield knight, and its wait between turns.
#include "battle/character/act/ReactionActs.h"
#include "battle/character/motion/MotionCtrl.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/enemy/act/boss/BossActDie.h"
#include "battle/enemy/act/boss/BossActShrink.h"
#include "battle/enemy/act/boss/EmActBossFootwork.h"
#include "battle/enemy/boss/BossReactionActs.h"
#include "battle/enemy/boss/em007/Em007Act.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "core/fsm/Fsm.h"

// Plays the knight's reactions to being hit, downed, trapped, frozen or killed, and the stance it
// holds between turns. The shared reaction classes do most of the work; the overrides here add
// what is particular to this knight, such as which idle motion fits, when anger may end and when
// the situation goes back to IDLE. They depend on the knight's down flag and on whether it holds
// its shield.
class Em007ActDefault : public BossMotionAct<Em007>
{
    void OnMotionOver() override { ContinuousMotionPlaySet(); }
};

class Em007Actfw : public BossAct<Em007, EmActBossFootwork>
{
    // One act serves both the standing and the downed wait, so the down flag is taken from the
    // state that started it.
    void Init() override
    {
        BossAct::Init();
        Em->SetIsInDown(Em->State() == Em007State::down_fw);
        Em->SetSituation(Em007Situation::IDLE, true);
    }

    void Advance() override
    {
        // A knight left alone with a single foe for long enough stays angry.
        if (!Em->AngerEternal())
            Em->CheckAngerEnd();
        if (Step == 0)
        {
            // Done in the first step only, so damage control is reset once per wait and not on
            // every frame.
            Em->DamageCtrl->Reset();
            NextStep();
        }
        else if (Step == 1 && Em->IsReady())
        {
            Finish();
        }
    }
};

class Em007ActDamageEnd : public ActDamageEnd
{
    void Init() override
    {
        ActDamageEnd::Init();
        // A frozen or dead knight keeps the motion it has.
        const Ref<Em007> knight = Unit.As<Em007>();
        if (!knight || knight->IsFreeze() || knight->IsDead)
            return;
        // Being down outranks the shield: a downed knight takes down_fw whether or not it holds
        // one.
        const char* idle = knight->IsInDown ? "down_fw" : knight->isShield ? "fw" : "fw_noshield";
        // Setting the motion only when the name differs avoids asking again for an idle that
        // already plays.
        if (knight->MotionCtrl->AnimatorStateName != idle)
            knight->SetMotion(idle);
    }
};

/// A flinch: the knight staggers back and takes up its stance again.
class Em007ActShrink : public BossMotionAct<Em007, BossActShrink>
{
protected:
    void OnFirstStep() override { VfxSystem::Instance()->Play("efp_bossbackward_00", Em->GetNode()); }
    void OnMotionOver() override { ContinuousMotionPlaySet(); }
};

class Em007ActShrinkDown : public Em007ActShrink
{
    void Init() override
    {
        Em007ActShrink::Init();
        Em->SetSituation(Em007Situation::IDLE, true);
    }
};

// Lets anger run out during the reaction too, by the same rule as in the wait: not once the
// eternal count has reached 4.
class Em007ActBlowHead : public BossMotionAct<Em007, BossActShrink>
{
    void Advance() override
    {
        if (!Em->AngerEternal())
            Em->CheckAngerEnd();
        BossMotionAct::Advance();
    }
};

class Em007ActFreeze : public ActFreeze
{
};

class Em007ActTrap : public BossTrapAct<Em007>
{
};

class Em007ActBigchef : public ActBigchef
{
    void Init() override
    {
        // The shield is hidden before the base act starts, and the down flag is cleared after it.
        if (const Ref<Em007> knight = Unit.As<Em007>())
            knight->DispShield(false);
        ActBigchef::Init();
        Character()->SetIsInDown(false);
    }
};

class Em007ActGetup : public ActGetUp
{
};

class Em007ActDie : public BossMotionAct<Em007, BossActDie>
{
};

class Em007ActDieEnd : public BossActDieEnd
{
};

REFLECT(Em007ActDefault, CharacterActBase);
REFLECT(Em007Actfw, EmActBossFootwork);
REFLECT(Em007ActDamageEnd, ActDamageEnd);
REFLECT(Em007ActShrink, BossActShrink);
REFLECT(Em007ActShrinkDown, BossActShrink);
REFLECT(Em007ActBlowHead, BossActShrink);
REFLECT(Em007ActFreeze, ActFreeze);
REFLECT(Em007ActTrap, ActTrap);
REFLECT(Em007ActBigchef, ActBigchef);
REFLECT(Em007ActGetup, ActGetUp);
REFLECT(Em007ActDie, BossActDie);
REFLECT(Em007ActDieEnd, BossActDieEnd);
