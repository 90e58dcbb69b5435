// What happens to the elemental boss, and its wait between turns.
#include "battle/character/act/ReactionActs.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/enemy/act/boss/BossActDie.h"
#include "battle/enemy/act/boss/BossActShrink.h"
#include "battle/enemy/act/boss/EmActBossFootwork.h"
#include "battle/enemy/boss/BossReactionActs.h"
#include "battle/enemy/boss/em023/Em023Act.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "core/fsm/Fsm.h"

// Repeats its motion: each time the motion ends, the next one is set, so the act doesn't finish
// from here.
class Em023ActDefault : public BossMotionAct<Em023>
{
    void OnMotionOver() override { ContinuousMotionPlaySet(); }
};

class Em023ActFw : public BossAct<Em023, EmActBossFootwork>
{
    void Init() override
    {
        BossAct::Init();
        // One act serves both footwork states, so the down flag is worked out afresh on each
        // entry: up in down_fw, lowered in the other.
        Em->SetIsInDown(Em->State() == Em023State::down_fw);
        Em->SetSituation(Em023Situation::IDLE);
    }

    void Advance() override
    {
        Em->CheckAngerEnd();
        // The damage reset runs once, on the first frame. Readiness is looked at from the second
        // frame on, so the wait can't end before the reset.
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

using Em023Flinch = BossBackwardFlinchAct<Em023>;

/// An angry water boss flinches with the pool's collision, which chills whoever touches it.
class Em023ActShrink : public Em023Flinch
{
    void Advance() override
    {
        // Index 0 is read below, so an empty pool has to be ruled out here. The sequence is set
        // before the flinch advances, on each frame of it.
        if (Em->Element() == ElementID::ELEMENT::WATER && Em->IsAnger && !ActParam->CollisionSequencePool.empty())
            Em->CollisionManager->SetCollisionSequence(ActParam->CollisionSequencePool[0], 0,
                                                       CollisionManager::UID_OVERRIDE::FORCE_KEEP);
        Em023Flinch::Advance();
    }
};

class Em023ActShrinkDown : public BossDownMotionAct<Em023, Em023Flinch>
{
};

class Em023ActShrinkWithoutSign : public Em023Flinch
{
    void OnFirstStep() override
    {
        // Stops the markers in VfxTargetList, so the spots or lasers announced before the flinch
        // don't stay on the ground. The area markers are a separate list and remain.
        Em023Flinch::OnFirstStep();
        Em->ClearVfxTarget();
    }
};

class Em023ActBlowHead : public BossBlowHeadAct<Em023>
{
};

class Em023ActFreeze : public ActFreeze
{
};

class Em023ActTrap : public ActTrap
{
};

class Em023ActBigchef : public ActBigchef
{
    void Init() override
    {
        ActBigchef::Init();
        // ReactToStagger tests the down flag before it tests for bigchef. With the flag still up,
        // a hit in this act would lead to dm_bound instead of dm_f.
        Character()->SetIsInDown(false);
    }
};

/// Tells the flow which element's attack follows.
class Em023ActGetUp : public BossAct<Em023, ActGetUp>
{
    void Advance() override
    {
        // The test relies on the enum's order from FIRE to LIGHT. An element outside that range
        // leaves the flow's parameter as it was.
        if (Em->Element() >= ElementID::ELEMENT::FIRE && Em->Element() <= ElementID::ELEMENT::LIGHT)
            Fsm->SetParameter("EnemyElement", static_cast<int>(Em->Element()));
    }
};

class Em023ActDie : public BossMotionAct<Em023, BossActDie>
{
    void OnFirstStep() override { Em->ClearVfxTarget(); }
};

class Em023ActDieEnd : public BossActDieEnd
{
};

// The second argument names the base without the template layers between: Em023ActShrink derives
// from Em023Flinch but is registered under BossActShrink.
REFLECT(Em023ActDefault, CharacterActBase);
REFLECT(Em023ActFw, EmActBossFootwork);
REFLECT(Em023ActShrink, BossActShrink);
REFLECT(Em023ActShrinkDown, BossActShrink);
REFLECT(Em023ActShrinkWithoutSign, BossActShrink);
REFLECT(Em023ActBlowHead, BossActShrink);
REFLECT(Em023ActFreeze, ActFreeze);
REFLECT(Em023ActTrap, ActTrap);
REFLECT(Em023ActBigchef, ActBigchef);
REFLECT(Em023ActGetUp, ActGetUp);
REFLECT(Em023ActDie, BossActDie);
REFLECT(Em023ActDieEnd, BossActDieEnd);
