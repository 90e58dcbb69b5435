// The poison boss's runs: at its target, the rush, the frenzy run to the wall, and the run around the arena.
#include "battle/character/act/TurnActs.h"
#include "battle/character/joint/Chain.h"
#include "battle/character/motion/MotionCtrl.h"
#include "battle/collision/arena/BgCollision.h"
#include "battle/enemy/boss/BossDashAroundStage.h"
#include "battle/enemy/boss/em004/Em004.h"
#include "battle/enemy/boss/em036/Em036Act.h"
#include "battle/framework/records/UnitSetup.h"
#include "battle/presentation/effect/VfxGenerator.h"
#include "battle/presentation/sequence/VfxSequence.h"
#include "core/math/MathExt.h"

namespace em036_dash
{
constexpr float TurnRate = 0.055f;
constexpr float EndTurnRate = 0.05f;
constexpr float EndFrame = 90;
// Share of full speed left when a rush ends; Em036ActRushLoop eases from 1 down to this.
constexpr float SlowestFactor = 0.9f;
constexpr const char* RushJointName = "Root";
constexpr float RushSpawnSpan = 10;
// A boss closer than this to its wall point counts as having arrived, and the run is skipped.
constexpr float WallArrival = 2;
// Length of the trace that looks for the wall from the arena's middle; a wall further out than
// this is not found.
constexpr float FarAway = 100;

// Only the first sequence of Motion0 counts. An empty list or a null first entry gives an empty
// name, which StartTrail takes as "no trail".
std::string TrailOf(const ActionParam& param)
{
    const auto& sequences = param.Motion0.Vfx;
    return sequences.empty() || !sequences.front() ? std::string{} : sequences.front()->VfxName;
}

// The generator is made with KEEP, so the caller has to hold the result and hand it to StopTrail.
// The result is null when the action names no effect, which StopTrail accepts.
Ref<VfxGenerator> StartTrail(const ActionParam& param, Ref<UnitBase> boss, VfxGenerator::LOW_GRAPHICS_TYPE type)
{
    const std::string name = TrailOf(param);
    if (name.empty())
        return nullptr;
    return VfxGenerator::CreateVfxGenerator(name, boss, RushJointName, 1, 0, RushSpawnSpan, -1, -1,
                                            VfxGenerator::CONDITION::KEEP, VfxGenerator::ROTATION_MODE::LOCAL, {},
                                            type);
}

void StopTrail(Ref<VfxGenerator>& trail)
{
    // The exchange empties the caller's reference before the generator is stopped, so a second
    // call finds null and does nothing.
    if (const Ref<VfxGenerator> generator = std::exchange(trail, nullptr))
    {
        generator->Condition = VfxGenerator::CONDITION::STOP;
        generator->Kill();
    }
}
} // namespace em036_dash

/// The trail and the dash step of the boss's straight runs.
class Em036DashBase : public Em036Act
{
protected:
    // Undoes what the run left on the boss. MotionSpeed belongs to the boss's MotionCtrl, not to
    // the act, so without the reset the next motion would play at the last factor of the run.
    void Final() override
    {
        Em036Act::Final();
        em036_dash::StopTrail(rushGenerate);
        if (Em->MotionCtrl)
            Em->MotionCtrl->MotionSpeed = 1;
        Em->SetTailChainRate(0);
    }

    // Turns first, so the step already follows the new facing. The same factor scales the motion
    // and the distance, which keeps the animation in pace with the ground covered: speed 10 at
    // factor 0.9 moves 0.15 in a frame of 1/60 s.
    void DashStep(float speed, float factor)
    {
        TurnToTarget(Em->TargetUnit(), em036_dash::TurnRate);
        if (Em->MotionCtrl)
            Em->MotionCtrl->MotionSpeed = factor;
        Em->Position += MathExt::GetAxisZ(Em->Rotation) * (speed * factor * Em->DeltaTimeSec());
    }

    void Stop()
    {
        // Takes Step past 1, so the running part of Advance is not entered again.
        NextStep();
        Em->ActTimer = 0;
        Em->SetTailChainRate(0);
        ContinuousMotionPlaySet();
        EndAction();
    }

    Ref<VfxGenerator> rushGenerate;
};

/// Runs at its target until within biting reach, or for four and a half seconds; without a target it does not run.
class Em036ActDashLoop : public Em036DashBase
{
    void Init() override
    {
        Em036DashBase::Init();
        rushGenerate = em036_dash::StartTrail(*ActParam, Em, VfxGenerator::LOW_GRAPHICS_TYPE::HALF);
    }

    void Advance() override
    {
        if (Step == 0)
        {
            NextStep();
            if (!Em->TargetUnit())
            {
                Finish();
            }
            // ActTimer lives on the boss and is shared by its acts, so it still holds an older
            // value until it is cleared here.
            Em->ActTimer = 0;
            Em->SetTailChainRate(1);
            Em->UseNeckCtrl = true;
            return;
        }
        if (Step != 1)
            return;
        Em->ActTimer += Em->DeltaTimeSec();
        // Eases in along a sine: sin 45° = 0.71 at the start, 0.92 after a quarter of a second,
        // and full speed from half a second on, where the min caps the angle at 90°.
        const float factor = std::sin(engine::DegToRad * 90 * std::min(Em->ActTimer + 0.5f, 1.0f));
        DashStep(Em036::MoveSpd, factor);
        const Ref<UnitBase> target = Em->TargetUnit();
        // Tested after the step, so even a target already within 6.5 gets one frame of running. If
        // the target is never reached, the time-out ends the run after roughly 44 units.
        if (!target || Em->GetDistance(target) < Em036::BiteMaxDist || Em->ActTimer > Em036::MoveTimeOut)
            Stop();
    }
};

/// Rushes on along its facing for the state's time, its target kept.
class Em036ActRushLoop : public Em036DashBase
{
    void Init() override
    {
        Em036DashBase::Init();
        // The effect name is fixed here, so this trail does not depend on the action's own Vfx
        // list as the other runs do.
        rushGenerate = VfxGenerator::CreateVfxGenerator(
            "efp_em004rush_00", Em, em036_dash::RushJointName, 1, 0, em036_dash::RushSpawnSpan, -1, -1,
            VfxGenerator::CONDITION::KEEP, VfxGenerator::ROTATION_MODE::LOCAL, {},
            VfxGenerator::GetVfxGeneratorLowGraphycsType());
    }

    void Advance() override
    {
        if (Step == 0)
        {
            Em->ActTimer = 0;
            Em->SetTailChainRate(1);
            NextStep();
            return;
        }
        if (Step != 1)
            return;
        Em->ActTimer += Em->DeltaTimeSec();
        // The run time in seconds comes from the action's data. The floor keeps the division below
        // away from zero; with float0 at 0 the rush stops on its first running frame.
        const float limit = std::max(ActParam->float0, 0.001f);
        if (Em->ActTimer > limit || !Em->IsMyTurn)
        {
            Stop();
            return;
        }
        // Falls in a straight line from 1 to 0.9 as time runs out. With a limit of 2 s and 1.5 s
        // gone, a quarter is left and the factor is 0.925.
        const float factor =
            engine::Lerp(em036_dash::SlowestFactor, 1, std::clamp((limit - Em->ActTimer) / limit, 0.0f, 1.0f));
        DashStep(ActParam->ActionPhysicsParam.SpeedXZ.Value, factor);
        Em->UseNeckCtrl = true;
    }
};

/// Stops, turning to its target, and ends at frame 90 of the stop at the latest.
class Em036ActDashEnd : public Em036Act
{
    void Advance() override
    {
        TurnToTarget(Em->TargetUnit(), em036_dash::EndTurnRate);
        // Whichever comes first: a motion shorter than 90 frames ends the act through IsMotionEnd.
        if (Step == 0 && (Em->MotionFrame() > em036_dash::EndFrame || Em->IsMotionEnd()))
        {
            ContinuousMotionPlaySet();
            Finish();
        }
    }
};

/// Runs to the arena's wall across the nearer middle line, before it sets up its frenzy.
class Em036ActFrensyModeDash : public ActMoveTo
{
    enum class RNO
    {
        INIT,
        MOVE,
    };

    void Init() override
    {
        ActMoveTo::Init();
        Em = Unit.As<Em036>();
        Rno = RNO::INIT;
        rushGenerate = em036_dash::StartTrail(*ActParam, Em, VfxGenerator::GetVfxGeneratorLowGraphycsType());
    }

    void Move() override
    {
        if (Rno == RNO::INIT)
        {
            Rno = RNO::MOVE;
            // The goal is worked out on the first Move, ahead of the base Move below, which runs
            // in this same frame.
            Em->TargetPos = WallPoint();
            if (engine::Distance(Em->Position, Em->TargetPos) < em036_dash::WallArrival)
                EndAction();
            else if (!ActParam->Motion1.Motion.MotionName.empty())
                Em->SetMotion(ActParam->Motion1.Motion.MotionName, 0);
        }
        ActMoveTo::Move();
    }

    void Final() override
    {
        ActMoveTo::Final();
        em036_dash::StopTrail(rushGenerate);
    }

    // Traces from the arena's middle, not from the boss, along the axis on which the boss is less
    // far out, towards the opposite side. From (6, 0, 2) the trace runs to (0, 0, -100), so the
    // boss crosses z = 0 and ends on the x = 0 line. When no wall is hit, the returned position is
    // at distance 0 and Move ends the act at once.
    Vec3 WallPoint() const
    {
        using em036_dash::FarAway;
        const float x = Em->Position.x, z = Em->Position.z;
        const Vec3 far = std::abs(x) >= std::abs(z) ? Vec3{0, 0, z > 0 ? -FarAway : FarAway}
                                                    : Vec3{x > 0 ? -FarAway : FarAway, 0, 0};
        const Vec3 offset{0, 0, Em->UnitSetup->BgCollisionOfsZ};
        BgHitInfo wall;
        // An arena without walls leaves the boss where it stands.
        if (!BgCollision::Instance()->IsHit(offset, far + offset, Em->UnitSetup->BgCollisionSize + 0.1f, wall))
            return Em->Position;
        // The offset was added to both ends of the trace, so it is taken off again to get a
        // position for the boss itself.
        return wall.HitPos - offset;
    }

    Ref<Em036> Em;
    RNO Rno = RNO::INIT;
    Ref<VfxGenerator> rushGenerate;
};

/// The boss's tuning of its run around the arena.
struct Em036AroundStage
{
    static constexpr float offset = 0.6f;
    static constexpr float dentisty = 0.24f;
    static constexpr float contrast = 1;
    static constexpr float distanceAsRingIn = 3.8f;
    static constexpr float goToStageAroundSpeed = 1;
    static constexpr float rotaionLerpRate = 8;
    static constexpr float rotationBorder = 70;
    static constexpr float rotaionOffsetRate = 5;
};

/// Runs out to the edge of the arena and circles it along the walls; it runs as fast as the ice dragon does.
class Em036ActDashAroundStageLoop : public BossDashAroundStage<Em036>
{
    void Init() override
    {
        // Filled by position, so the order must match the fields of Tuning, and it is set before
        // the base Init runs. The last two values are Em004's own constants: changing them there
        // changes this run too.
        Tuning = {Em036AroundStage::offset,
                  Em036AroundStage::dentisty,
                  Em036AroundStage::contrast,
                  Em036AroundStage::distanceAsRingIn,
                  Em036AroundStage::goToStageAroundSpeed,
                  Em036AroundStage::rotaionLerpRate,
                  Em036AroundStage::rotationBorder,
                  Em036AroundStage::rotaionOffsetRate,
                  Em004::Em04MoveSpd,
                  Em004::Em04MoveAroundStageTime};
        BossDashAroundStage::Init();
        rushGenerate = em036_dash::StartTrail(*ActParam, Em, VfxGenerator::GetVfxGeneratorLowGraphycsType());
    }

    void Final() override
    {
        BossDashAroundStage::Final();
        em036_dash::StopTrail(rushGenerate);
    }

    Ref<VfxGenerator> rushGenerate;
};

/// The stop after the run; a berserk boss then turns to where most players stand together.
class Em036ActDashAroundStageEnd : public Em036Act
{
    enum class Rno
    {
        INIT,
        MOVE,
        END,
    };

    void Init() override
    {
        Em036Act::Init();
        rno = Rno::INIT;
        // Em036ActThink takes one off for each normal-mode attack, so 2 allows two attacks before
        // it picks the next dash. Em036ActThinkFire does not refill the count itself when it
        // chooses BOMBER_AROUND.
        Em->NormalAttackCount = 2;
    }

    void Advance() override
    {
        // Wider than the 15 that the berserk think uses when it picks its own crowd target for the
        // breath.
        constexpr float CrowdAngle = 20;
        switch (rno)
        {
        case Rno::INIT: rno = Rno::MOVE; break;
        case Rno::MOVE:
            if (Em->IsMotionEnd())
                rno = Rno::END;
            break;
        case Rno::END:
            // The target is set before Finish, so it is already in place for whatever act follows.
            if (Em->Mode() == Em036::MODE::BERSERK)
                Em->SetTargetUnit(Em->FindMoreInvolvePlayer(CrowdAngle));
            ContinuousMotionPlaySet();
            Finish();
            break;
        }
    }

    Rno rno = Rno::INIT;
};

REFLECT(Em036ActDashLoop, CharacterActBase);
REFLECT(Em036ActRushLoop, CharacterActBase);
REFLECT(Em036ActDashEnd, CharacterActBase);
// Registered under ActMoveTo, which it derives from directly, unlike the other runs here.
REFLECT(Em036ActFrensyModeDash, ActMoveTo);
REFLECT(Em036ActDashAroundStageLoop, CharacterActBase);
REFLECT(Em036ActDashAroundStageEnd, CharacterActBase);
