// The ice dragon's dashes: at a player, before the dash attack, the dark dash, and its run around the arena.
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/character/joint/Chain.h"
#include "battle/character/motion/MotionCtrl.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/enemy/boss/BossDashAroundStage.h"
#include "battle/enemy/boss/em004/Em004Act.h"
#include "battle/presentation/effect/VfxGenerator.h"
#include "core/fsm/Fsm.h"
#include "core/math/MathExt.h"
#include "engine/scene/Time.h"

namespace em004_dash
{
constexpr float TurnRate = 0.055f;
constexpr float EndTurnRate = 0.05f;
constexpr float AfterHitTime = 0.5f;
constexpr float DarkReach = 5.5f;
constexpr float SlowestFactor = 0.9f;
constexpr float LowLife = 0.5f;
constexpr const char* RushVfxName = "efp_em004rush_00";
constexpr const char* RushJointName = "Root";
constexpr float RushSpawnSpan = 10;

// Falls evenly from 1 at the start to SlowestFactor at the limit, and the clamp holds it there
// afterwards. With a limit of 4 seconds, 0 gives 1, 2 gives 0.95, and 4 or more gives 0.9. The
// limit must not be zero, as it is the divisor.
float SlowingFactor(float limit, float elapsed)
{
    return engine::Lerp(SlowestFactor, 1, std::clamp((limit - elapsed) / limit, 0.0f, 1.0f));
}

/// The rush trail, the slowing dash step and their undoing, which all the dragon's runs share.
class DashBase : public BossAct<Em004>
{
public:
    // Creates the trail that Final removes. A derived Init has to call this one, or the run has no
    // trail. The names and the span are read here, so changing them later has no effect on the
    // current run.
    void Init() override
    {
        BossAct::Init();
        rushGenerate = VfxGenerator::CreateVfxGenerator(
            rushVfxName, Em, rushJointName, 1, 0, rushSpawnSpan, -1, -1, VfxGenerator::CONDITION::KEEP,
            VfxGenerator::ROTATION_MODE::LOCAL, {}, VfxGenerator::GetVfxGeneratorLowGraphycsType());
    }

    void Final() override
    {
        BossAct::Final();
        // The exchange empties the member first, so a second Final finds nothing and can't kill
        // the same trail twice.
        if (const Ref<VfxGenerator> trail = std::exchange(rushGenerate, nullptr))
        {
            trail->Condition = VfxGenerator::CONDITION::STOP;
            trail->Kill();
        }
        // The trail is gone by now in either case; the flag decides just about the motion speed
        // and the tail.
        if (!undoesOnFinal)
            return;
        // DashStep leaves the motion speed at its last factor, down to 0.9. Without this, whatever
        // plays next would stay slowed.
        if (Em->MotionCtrl)
            Em->MotionCtrl->MotionSpeed = 1;
        Em->SetTailChainRate(0);
    }

protected:
    /// In an event quest the dragon dashes with the state's own body.
    void UseEventQuestCollision() const
    {
        // Entry 0 is read from the pool, so the pool must not be empty.
        if (Em->IsEventQuest() && !ActParam->CollisionSequencePool.empty() && Em->CollisionManager)
            Em->CollisionManager->SetCollisionSequence(ActParam->CollisionSequencePool[0], 0);
    }

    // Turns first and then moves along the new facing, so a step follows the turn made in the same
    // call. The factor scales the motion and the travel alike, which keeps the feet in time with
    // the ground covered. The distance is scaled by the frame time, so the speed doesn't depend on
    // the frame rate.
    void DashStep(float factor)
    {
        TurnToTarget(Em->TargetUnit(), TurnRate);
        if (Em->MotionCtrl)
            Em->MotionCtrl->MotionSpeed = factor;
        Em->Position += MathExt::GetAxisZ(Em->Rotation) * (Em004::Em04MoveSpd * factor * Em->DeltaTimeSec());
        Em->UseNeckCtrl = true;
    }

    /// The foot fire of a burning dragon leaves a flame on whom it runs into.
    void FootFireHit(HitInfo& mine, HitInfo& other) const
    {
        // The element is set before the checks, so a hit carries it even when no flame is left.
        Em->SetElementValueByAttribute(mine);
        // The checks on the pool and the unit guard the lines below, which read Shl[0] and the
        // position of whoever was hit.
        if (!Em->IsFire() || !Em->IsFootFire() || ActParam->Shl.empty() || !other.Unit)
            return;
        ShlBase::CreateShl(ActParam->Shl[0]->ShlSetup, other.Unit->Position, Quat::Identity, {}, Em);
        Em004::UseAttackFromPool(mine, 0);
    }

    std::string rushVfxName = RushVfxName;
    std::string rushJointName = RushJointName;
    float rushSpawnSpan = RushSpawnSpan;
    Ref<VfxGenerator> rushGenerate;
    bool undoesOnFinal = true; ///< The run around the arena leaves its tail as it was when a hit cuts it short.
};

// The phases of Em004ActDashLoop and Em004ActDarkDashLoop, in order. A run that times out or loses
// its turn goes straight to END and skips AFTER.
enum class RNO
{
    INIT,
    MOVE,
    AFTER,
    END,
};
} // namespace em004_dash

using em004_dash::RNO;

/// Runs at its target, and stops half a second after hitting it or when its time is up.
class Em004ActDashLoop : public em004_dash::DashBase
{
    void Init() override
    {
        DashBase::Init();
        // The hit flag and the timer are cleared for each run; a flag left from the last one would
        // stop the new run at its first step.
        isHitTarget = false;
        rno = RNO::INIT;
        after_timer = 0;
        UseEventQuestCollision();
    }

    void Advance() override
    {
        using namespace em004_dash;
        switch (rno)
        {
        case RNO::INIT: Begin(); break;
        case RNO::MOVE:
            // OnAttack just raises the flag, and the phase changes here on the next Advance. The
            // dragon still takes its step in this call, so the run doesn't stutter on the hit.
            if (isHitTarget)
            {
                after_timer = 0;
                rno = RNO::AFTER;
            }
            DashStep(SlowingFactor(Em004::Em04MoveTime, Em->ActTimer));
            break;
        case RNO::AFTER:
            // The dragon keeps running while this timer counts, so it carries on past the player
            // it hit for about half a second instead of stopping dead.
            after_timer += Em->DeltaTimeSec();
            if (after_timer > after_time)
                rno = RNO::END;
            DashStep(SlowingFactor(Em004::Em04MoveTime, Em->ActTimer));
            break;
        case RNO::END:
            // END is handled one call after it is set. The return keeps the timer check below from
            // adding to the ActTimer just put back to zero.
            Em->ActTimer = 0;
            Em->SetTailChainRate(0);
            ContinuousMotionPlaySet();
            EndAction();
            return;
        }
        Em->ActTimer += Em->DeltaTimeSec();
        // Checked after every phase but END, so the time limit also cuts the half second after a
        // hit short.
        if (Em->ActTimer > Em004::Em04MoveTime || !Em->IsMyTurn)
            rno = RNO::END;
    }

    // A target set by the think is kept. Without one, the nearest player is set first as the
    // fallback; then the last attacker replaces him in counter anger, or the player with the
    // lowest share of life in ordinary anger, if one is found.
    void Begin()
    {
        rno = RNO::MOVE;
        Em->ActTimer = 0;
        if (!Em->TargetUnit())
        {
            Em->SetTargetUnit(em004_act::Nearest(*this));
            if (Em->AngerCondition->IsAngerByCounter() && Em->GetLastAttackedPlayer())
                Em->SetTargetUnit(Em->GetLastAttackedPlayer());
            else if (Em->IsAnger)
            {
                if (const Ref<PlayerBase> weakest = Em->FindLowestPercentLifePlayer(em004_dash::LowLife))
                    Em->SetTargetUnit(weakest);
            }
        }
        Em->SetTailChainRate(1);
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        const bool result = DashBase::OnAttack(mine, other);
        FootFireHit(mine, other);
        // Hitting somebody other than the target doesn't end the run; the dragon goes on through
        // them.
        if (other.Unit && other.Unit == Em->TargetUnit())
            isHitTarget = true;
        return result;
    }

    RNO rno = RNO::INIT;
    bool isHitTarget = false;
    float after_timer = 0;
    float after_time = em004_dash::AfterHitTime;
};

/// The dark dragon's run, which stops once it is close to its target.
class Em004ActDarkDashLoop : public em004_dash::DashBase
{
    void Init() override
    {
        DashBase::Init();
        rno = RNO::INIT;
        after_timer = 0;
        UseEventQuestCollision();
    }

    void Advance() override
    {
        using namespace em004_dash;
        switch (rno)
        {
        case RNO::INIT:
            rno = RNO::MOVE;
            Em->ActTimer = 0;
            if (!Em->TargetUnit())
                Em->SetTargetUnit(em004_act::Nearest(*this));
            Em->SetTailChainRate(1);
            break;
        case RNO::MOVE: {
            // Nobody to run at: the run ends, and the turn passes as usual.
            const Ref<UnitBase> target = Em->TargetUnit();
            if (!target)
            {
                rno = RNO::END;
                return;
            }
            // Within DarkReach the run is over, but this call still takes its step. At a distance
            // of 6 the dragon runs on; at 5.5 it changes to AFTER.
            if (Em->GetDistance(target) <= DarkReach)
            {
                after_timer = 0;
                rno = RNO::AFTER;
            }
            DashStep(SlowingFactor(Em004::Em04MoveTime, Em->ActTimer));
            break;
        }
        case RNO::AFTER:
            after_timer += Em->DeltaTimeSec();
            DashStep(SlowingFactor(Em004::Em04MoveTime, Em->ActTimer));
            // With after_time at 0, the first AFTER call with any frame time passes this test. So
            // the dragon takes one step on reaching its target and one more here, and the next
            // call ends the act.
            if (after_timer > after_time)
            {
                rno = RNO::END;
                Em->ActTimer = 0;
                Em->SetTailChainRate(0);
                ContinuousMotionPlaySet();
                // Leaving here keeps the code below from adding frame time to the ActTimer that
                // was just reset.
                return;
            }
            break;
        case RNO::END: EndAction(); return;
        }
        Em->ActTimer += Em->DeltaTimeSec();
        if (Em->ActTimer > Em004::Em04MoveTime || !Em->IsMyTurn)
            rno = RNO::END;
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        const bool result = DashBase::OnAttack(mine, other);
        // A hit doesn't end this run: distance, time and the turn do.
        FootFireHit(mine, other);
        return result;
    }

    RNO rno = RNO::INIT;
    float after_timer = 0;
    float after_time = 0; ///< It stops as soon as it is close.
};

/// The run that leads into the dash attack, at whoever provoked the dragon.
class Em004_MA_ActDashLoop : public em004_dash::DashBase
{
    void Init() override
    {
        DashBase::Init();
        rno = {0, 0};
        UseEventQuestCollision();
    }

    // Step 0 picks the target, step 1 runs, and step 2 does nothing, so the ending happens once.
    void Advance() override
    {
        if (rno[0] == 0)
        {
            const Ref<UnitBase> last = Em->GetLastAttackedPlayer();
            // The target is chosen anew even if one is already set, so the attack follows whoever
            // hurt the dragon last, provided that player is alive.
            Em->SetTargetUnit(last && !last->IsDead ? last : Ref<UnitBase>(em004_act::Nearest(*this)));
            Em->SetTailChainRate(1);
            rno[0] = 1;
        }
        else if (rno[0] == 1)
        {
            Em->ActTimer += Em->DeltaTimeSec();
            // The limit is tested before the step, so the call that ends the run doesn't move the
            // dragon. Hitting the target doesn't shorten this run.
            if (Em->ActTimer > Em004::Em04MoveTime || !Em->IsMyTurn)
            {
                rno[0] = 2;
                Em->ActTimer = 0;
                Em->SetTailChainRate(0);
                ContinuousMotionPlaySet();
                EndAction();
                return;
            }
            DashStep(em004_dash::SlowingFactor(Em004::Em04MoveTime, Em->ActTimer));
        }
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        const bool result = DashBase::OnAttack(mine, other);
        // Sets the element alone; unlike FootFireHit, this run leaves no flame behind.
        Em->SetElementValueByAttribute(mine);
        return result;
    }

    std::array<int, 2> rno{};
};

/// The stop after a dash; an event-quest dragon among three players goes on to its double attack.
class Em004ActDashEnd : public BossAct<Em004>
{
    void Advance() override
    {
        // The step guard lets the ending run once, even if Advance is called again before the
        // state changes.
        if (Step != 0 || !Em->IsMotionEnd())
            return;
        NextStep();
        ContinuousMotionPlaySet();
        // The flag comes from Em004ActThink, which sets it when three or more players are near.
        // The normal event quest answers it here with another attack, the hard one with the run
        // around the arena.
        if (Em->IsEventQuestNormal() && Em->IsSurroundedPlayers)
            Fsm->ShiftState("sign_s");
        else
            EndAction();
    }
};

// The stop after the run into the dash attack. It keeps turning towards the target on each call,
// so the dragon can still correct its aim until FollowMotionEnd reports the end.
class Em004_MA_ActDashEnd : public BossAct<Em004>
{
    void Advance() override
    {
        TurnToTarget(Em->TargetUnit(), em004_dash::EndTurnRate);
        if (Step == 0 && FollowMotionEnd())
            EndAction();
    }
};

/// Runs out to the edge of the arena and circles it along the walls, turned by a field over the arena.
class Em004ActDashAroundStageLoop : public BossDashAroundStage<Em004>
{
    void Init() override
    {
        const Ref<Em004> em = Unit.As<Em004>();
        // The values are matched by position, so their order must follow the fields of Tuning.
        // They are filled in before the base Init runs.
        Tuning = {em->offset,
                  em->dentisty,
                  em->contrast,
                  em->distanceAsRingIn,
                  em->goToStageAroundSpeed,
                  em->rotaionLerpRate,
                  em->rotationBorder,
                  em->rotaionOffsetRate,
                  Em004::Em04MoveSpd,
                  Em004::Em04MoveAroundStageTime};
        BossDashAroundStage::Init();
        // This run doesn't derive from DashBase, so it creates its own trail from the same
        // constants and removes it in its own Final.
        rushGenerate = VfxGenerator::CreateVfxGenerator(
            em004_dash::RushVfxName, Em, em004_dash::RushJointName, 1, 0, em004_dash::RushSpawnSpan, -1, -1,
            VfxGenerator::CONDITION::KEEP, VfxGenerator::ROTATION_MODE::LOCAL, {},
            VfxGenerator::GetVfxGeneratorLowGraphycsType());
    }

    // Removes the trail but, unlike DashBase, touches neither the motion speed nor the tail.
    void Final() override
    {
        BossDashAroundStage::Final();
        if (const Ref<VfxGenerator> trail = std::exchange(rushGenerate, nullptr))
        {
            trail->Condition = VfxGenerator::CONDITION::STOP;
            trail->Kill();
        }
    }

    Ref<VfxGenerator> rushGenerate;
};

class Em004ActDashAroundStageEnd : public BossAct<Em004>
{
    void Advance() override
    {
        // One step per call: the first call just moves on, the second step waits for the motion to
        // end, and the act finishes on the call after that.
        if (Step == 0)
            NextStep();
        else if (Step == 1 && Em->IsMotionEnd())
            NextStep();
        else if (Step == 2)
        {
            ContinuousMotionPlaySet();
            Finish();
        }
    }
};

// The acts are reflected directly under CharacterActBase; the shared bases DashBase and
// BossDashAroundStage don't appear here.
REFLECT(Em004ActDashLoop, CharacterActBase);
REFLECT(Em004ActDarkDashLoop, CharacterActBase);
REFLECT(Em004_MA_ActDashLoop, CharacterActBase);
REFLECT(Em004ActDashEnd, CharacterActBase);
REFLECT(Em004_MA_ActDashEnd, CharacterActBase);
REFLECT(Em004ActDashAroundStageLoop, CharacterActBase);
REFLECT(Em004ActDashAroundStageEnd, CharacterActBase);
