// What happens to the gravity boss, its wait between turns with the counter of the kinds that side-step, and its death.
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/character/act/ReactionActs.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionAssets.h"
#include "battle/collision/shape/CollisionShape.h"
#include "battle/enemy/act/boss/BossActDie.h"
#include "battle/enemy/act/boss/BossActShrink.h"
#include "battle/enemy/act/boss/EmActBossFootwork.h"
#include "battle/enemy/boss/BossReactionActs.h"
#include "battle/enemy/boss/em018/Em018Act.h"
#include "battle/framework/records/SkillInfo.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/stage/wave/WaveUnitAppearType.h"
#include "core/audio/AudioSystem.h"
#include "core/fsm/Fsm.h"

// Binds the boss to the shared reaction acts, mostly through template parameters alone, and adds
// code only for the wait between turns, the head blow and the death. The wait resets damage
// control on its first step, then holds until the boss reports itself ready; meanwhile an incoming
// hit is tested for a counter before the base act sees it. The head blow and the death both clear
// the target markers, and the death also removes the black hole.
class Em018ActDefault : public BossMotionAct<Em018>
{
    void OnMotionOver() override { ContinuousMotionPlaySet(); }
};

class Em018ActStun : public BossMotionAct<Em018>
{
    void OnMotionOver() override { ContinuousMotionPlaySet(); }
};

/// The wait between turns; the kinds that counter side-step a flick from a player held by their gravity.
class Em018ActFw : public BossAct<Em018, EmActBossFootwork>
{
    void Init() override
    {
        BossAct::Init();
        // One act serves both waits: the state named "down_fw" sets the down flag, and any other
        // state clears it.
        Em->SetIsInDown(Em->Fsm->CurrentState().Name == "down_fw");
        Em->SetSituation(Em018Situation::IDLE, false);
    }

    void Advance() override
    {
        // Stands outside the steps, so the end of anger is still noticed however long the wait
        // lasts.
        Em->CheckAngerEnd();
        if (Step == 0)
        {
            // Done once per wait, before readiness is first tested, so the act can finish on its
            // second Advance at the earliest.
            Em->DamageCtrl->Reset();
            NextStep();
        }
        else if (Step == 1 && Em->IsReady())
        {
            Finish();
        }
    }

    bool OnPreHitDamage(HitInfo& mine, HitInfo& other) override
    {
        if (!IsCountered(mine, other))
            return BossAct::OnPreHitDamage(mine, other);
        // The mask can only clear result bits that FAIL lacks; it never sets one. The base handler
        // is skipped for a countered hit.
        other.HitResult &= HitInfo::FAIL;
        Em->OnCounter(other);
        return false;
    }

    // A pure test that changes nothing; a single failed condition sends the hit down the ordinary
    // path.
    bool IsCountered(HitInfo& mine, HitInfo& other) const
    {
        const Ref<PlayerBase> attacker = other.Unit.As<PlayerBase>();
        const Shared<AttackParam>& attack = other.AttackParam();
        const bool isAttackShape = other.CollisionShape && other.CollisionShape->SrcCollisionShapeAsset &&
                                   other.CollisionShape->SrcCollisionShapeAsset->Attack();
        const bool counters =
            Em->AppearType == WaveUnitAppearType::Em018Counter || Em->AppearType == WaveUnitAppearType::Em018Another;
        // The null tests on attacker and attack must stay ahead of the calls through them, as
        // short-circuiting is what protects those calls. The skill bound is inclusive, and the
        // angle comes from the state's own parameter.
        return attacker && isAttackShape && attack && !attack->HitCheck && attacker->IsGravityControl() && counters &&
               attack->SkillId <= SkillInfo::JOB_MOVE_ATTACK_MAX &&
               Em->CheckCanGuardByAngle(mine, other, ActParam->float0);
    }
};

class Em018ActShrink : public BossMotionAct<Em018, BossActShrink>
{
};

class Em018ActShrinkDown : public BossShrinkDownAct<Em018>
{
};

class Em018ActBlowHead : public BossBlowHeadAct<Em018>
{
    void Init() override
    {
        BossBlowHeadAct::Init();
        Em->ClearVfxTarget();
    }
};

class Em018ActBlown : public BossUnmarkingAct<Em018, ActBlown>
{
};

class Em018ActBoundDownEnter : public BossDownMotionAct<Em018>
{
};

class Em018ActFreeze : public BossUnmarkingAct<Em018, ActFreeze>
{
};

class Em018ActTrap : public BossTrapAct<Em018>
{
};

class Em018ActBigchef : public BossBigchefAct<Em018>
{
};

class Em018ActGetUp : public ActGetUp
{
};

/// Its fall: the death cry, the dust a moment later, and the black hole and markers gone.
class Em018ActDie : public BossMotionAct<Em018, BossActDie>
{
public:
    // Falls from 50 by DeltaTime60; at 1 per Advance it reaches 0 on the 50th, about 0.83 s in.
    // The outer test then fails, so the dust plays once per Init.
    float timer = 0; ///< 1/60-s frames until the dust.

private:
    static constexpr float DustDelay = 50;

    void Init() override
    {
        BossMotionAct::Init();
        timer = DustDelay;
        // The cry is switched on per state through its parameters.
        if (ActParam->bool0)
            AudioSystem::Instance()->Play("em_018_vo_dead");
    }

    void Advance() override
    {
        if (timer > 0)
        {
            timer -= DeltaTime60;
            if (timer <= 0)
                VfxSystem::Instance()->Play("efp_bossdeaddown_00", Em->GetNode(), Em->DeltaTimeCtrl);
        }
        // The base act advances during the countdown as well, so the dust delay does not hold the
        // fall back.
        BossMotionAct::Advance();
    }

    void OnFirstStep() override
    {
        Em->DeleteBlackHole();
        Em->ClearVfxTarget();
    }
};

class Em018ActDieEnd : public BossActDieEnd
{
};

REFLECT(Em018ActDefault, CharacterActBase);
REFLECT(Em018ActStun, CharacterActBase);
REFLECT(Em018ActFw, EmActBossFootwork);
REFLECT(Em018ActShrink, BossActShrink);
REFLECT(Em018ActShrinkDown, BossActShrink);
REFLECT(Em018ActBlowHead, BossActShrink);
REFLECT(Em018ActBlown, ActBlown);
REFLECT(Em018ActBoundDownEnter, CharacterActBase);
REFLECT(Em018ActFreeze, ActFreeze);
REFLECT(Em018ActTrap, ActTrap);
REFLECT(Em018ActBigchef, ActBigchef);
REFLECT(Em018ActGetUp, ActGetUp);
REFLECT(Em018ActDie, BossActDie);
REFLECT(Em018ActDieEnd, BossActDieEnd);
