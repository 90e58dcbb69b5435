// The wyvern's moves without breath: the run before a bite, the bite by element, the flying dash, the take-off and
// the landing, and the spin's warning, which holds a turn.
#include "battle/character/HitInfo.h"
#include "battle/character/motion/MotionCtrl.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/enemy/boss/em003/Em003Act.h"
#include "battle/framework/records/UnitParam.h"
#include "battle/presentation/effect/VfxGenerator.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/presentation/sequence/VfxSequence.h"
#include "core/math/MathExt.h"

namespace em003_moves
{
constexpr float TurnRate = 0.055f;
// A head start for the easing: with the timer at 0 the ramp is already sin 27°, about 0.45, so the
// run does not begin from a standstill.
constexpr float RampLead = 0.3f;
} // namespace em003_moves

/// Runs at its target on the ground, easing in, and runs on a little past it once it has hit it.
class Em003ActDashLoop : public Em003Act
{
public:
    enum class RNO
    {
        INIT,
        MOVE,
        HIT,
        END,
    };

    RNO Rno = RNO::INIT;
    Ref<VfxGenerator> RushGenerate;
    std::string RushJointName = "Root";
    float RushSpawnSpan = 10;
    float ActTimer = 0;
    // This limit, the one after a hit and the speed are only defaults; Init overwrites them with
    // the state's values.
    float MoveTimeOut = 270;
    float MoveTimeOutHit = 30;
    float MoveSpd = 0.2f;

private:
    void Init() override
    {
        Em003Act::Init();
        Rno = RNO::INIT;
        // MoveMove writes Position itself, so the velocity of the act before is cleared.
        Em->Velocity = {};
        // The rush effect is optional: without a first entry RushGenerate is not created here, and
        // Final checks for that.
        if (!ActParam->Motion0.Vfx.empty() && ActParam->Motion0.Vfx.front())
            RushGenerate = VfxGenerator::CreateVfxGenerator(
                ActParam->Motion0.Vfx.front()->VfxName, Em, RushJointName, 1, 0, RushSpawnSpan, -1, -1,
                VfxGeneratorTypes::CONDITION::KEEP, VfxGeneratorTypes::ROTATION_MODE::LOCAL, {},
                VfxGeneratorTypes::LOW_GRAPHICS_TYPE::HALF);
        MoveTimeOutHit = ActParam->float0;
        MoveTimeOut = ActParam->Timeout;
        MoveSpd = ActParam->ActionPhysicsParam.SpeedXZ.Value;
    }

    // The first call only starts the timer, or ends the act when there is no target to run at.
    // MOVE and HIT then run alike and differ only in their time limit.
    void Advance() override
    {
        switch (Rno)
        {
        case RNO::INIT:
            Rno = RNO::MOVE;
            ActTimer = 0;
            if (!Em->TargetUnit())
            {
                EndAction();
                Rno = RNO::END;
            }
            break;
        case RNO::MOVE:
        case RNO::HIT:
            MoveMove();
            // A hit has set the timer back to 0, so the limit after a hit counts from the hit:
            // with 30 there, a hit at 100 lets the run go on until about 130.
            if (ActTimer > (Rno == RNO::HIT ? MoveTimeOutHit : MoveTimeOut))
            {
                Rno = RNO::END;
                ActTimer = 0;
                EndAction();
            }
            break;
        case RNO::END: break;
        }
    }

    // Turns before it steps, so each step already follows the new heading.
    void MoveMove()
    {
        ActTimer += DeltaTime60;
        const float lead = ActTimer + em003_moves::RampLead;
        // A quarter sine wave up to full speed: timer 0.2 gives lead 0.5 and sin 45°, about 0.71,
        // and from timer 0.7 on the ramp stays at 1.
        const float ramp = lead <= 1 ? std::sin(lead * 90 * engine::DegToRad) : 1;
        TurnToTarget(Em->TargetUnit(), em003_moves::TurnRate);
        // The motion plays at the same ramp as the step below, so the legs keep pace with the
        // ground covered.
        Em->MotionCtrl->MotionSpeed = ramp;
        Em->Position += MathExt::GetAxisZ(Em->Rotation) * MoveSpd * ramp * DeltaTime60;
    }

    // Only a hit on the target itself shortens the run. Once in HIT, further hits leave the timer
    // alone; otherwise each one would prolong the run.
    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        if (other.Unit && other.Unit == Em->TargetUnit() && Rno != RNO::HIT)
        {
            ActTimer = 0;
            Rno = RNO::HIT;
        }
        return Em003Act::OnAttack(mine, other);
    }

    void Final() override
    {
        Em003Act::Final();
        if (RushGenerate)
        {
            // The generator is told to stop before it is killed, and the exchange leaves no handle
            // to a killed one.
            RushGenerate->Condition = VfxGeneratorTypes::CONDITION::STOP;
            std::exchange(RushGenerate, nullptr)->Kill();
        }
        // The ramp may have left the motion slowed; without this the next act would play at that
        // speed.
        if (Em)
            Em->MotionCtrl->MotionSpeed = 1;
    }
};

/// A bite whose shape and effect are those of its element.
class Em003ActBite : public Em003Act
{
public:
    enum class RNO
    {
        INIT,
        WAIT,
        END,
    };

    RNO Rno = RNO::INIT;
    // Null when the pool has no entry for the element; Advance then requests no replacement shape.
    Shared<CollisionSequence> replaceColseq;
    std::string vfxName;
    float vfxFrame = 0;
    Vec3 vfxScale{1, 1, 1};

private:
    void Init() override
    {
        Em003Act::Init();
        Rno = RNO::INIT;
        // One index picks both the shape and the effect, so both lists must be ordered by element.
        // Each is checked against its own size, since either may be shorter.
        const auto element = static_cast<size_t>(Em->UnitParam->Element);
        replaceColseq =
            element < ActParam->CollisionSequencePool.size() ? ActParam->CollisionSequencePool[element] : nullptr;
        const auto& effects = ActParam->Motion0.Vfx;
        if (element < effects.size() && effects[element])
        {
            vfxName = effects[element]->VfxName;
            vfxFrame = effects[element]->StartFrame;
            vfxScale = effects[element]->ScaleOffset;
        }
    }

    void Advance() override
    {
        if (Rno == RNO::INIT)
        {
            if (replaceColseq)
                Em->CollisionManager->RequestCollisionSequence(replaceColseq);
            Rno = RNO::WAIT;
        }
        else if (Rno == RNO::WAIT && Em->MotionFrame() >= vfxFrame)
        {
            // Reached once, on the first call at or after vfxFrame. The effect is placed at the
            // mouth and then bound to it, so it follows the head through the bite.
            const Ref<engine::Node> mouth = Em->FindTransform("Mouth");
            if (mouth && !vfxName.empty())
            {
                if (const VfxHandle bite =
                        VfxSystem::Instance()->Play(vfxName, mouth->Position(), mouth->Rotation(), vfxScale))
                    bite->SetConstraintTarget(mouth);
            }
            Rno = RNO::END;
        }
    }

    // No element is tested here: int0 and int1 go to WeighDown whenever the bite hits, before the
    // base handles the hit.
    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        Em->WeighDown(other, ActParam->int0, ActParam->int1);
        return Em003Act::OnAttack(mine, other);
    }
};

/// Flies straight at its target place and stops short of it by the state's distance, at the end of a wing beat.
class Em003ActDashLoopFly : public CharacterActBase
{
public:
    enum class RNO
    {
        INIT,
        MOVE,
    };

    RNO Rno = RNO::INIT;
    // The length flown so far, summed from the steps and not measured again, so it is compared
    // with the distance taken at the start.
    float Distance = 0;
    float DestinationDistance = 0;

private:
    void Init() override
    {
        CharacterActBase::Init();
        Rno = RNO::INIT;
        Distance = 0;
        DestinationDistance = 0;
        Unit->Velocity = {};
    }

    // The first call only measures the way, so the flight begins on the second. Once the way is
    // flown it hovers on the spot until the wing beat ends.
    void Move() override
    {
        CharacterActBase::Move();
        if (Rno == RNO::INIT)
        {
            Rno = RNO::MOVE;
            Distance = 0;
            DestinationDistance = engine::Distance(Unit->Position, Unit->TargetPos);
            return;
        }
        // With 10 to go at the start, float1 at 3 and steps of 0.5, it flies 14 steps and stops 3
        // short. A last step may overshoot by less than its own length.
        if (Distance < DestinationDistance - ActParam->float1)
        {
            const Vec3 along = (Unit->TargetPos - Unit->Position).Normalized();
            // Almost on the target there is no usable direction, so the last rotation is kept.
            if (along.Length() > 1e-5f)
                Unit->Rotation = MathExt::LookAtYZ(Quat::Identity, Vec3::Up, along);
            const float step = ActParam->ActionPhysicsParam.SpeedXZ.Value * DeltaTime60;
            Unit->Position += MathExt::GetAxisZ(Unit->Rotation) * step;
            Distance += step;
        }
        else if (Character()->IsMotionLoopEnd())
        {
            EndAction();
        }
    }
};

/// Takes off, or lands, and goes on into the motion that follows.
template <bool Flying>
class Em003ActFlight : public Em003Act
{
    void Init() override
    {
        Em003Act::Init();
        // Both settings come from the one template argument, so the land type and the flying flag
        // cannot disagree.
        Em->SetLandType(Flying ? ActionParam::LAND_TYPE::AIR : ActionParam::LAND_TYPE::LAND);
        Em->SetFlying(Flying);
    }

    void Advance() override
    {
        // Tests Step so that the follow-on motion is set and the act finished only from its first
        // step.
        if (Step == 0 && Em->IsMotionEnd())
        {
            ContinuousMotionPlaySet(-1);
            Finish();
        }
    }
};

class Em003ActFly : public Em003ActFlight<true>
{
};

class Em003ActLand : public Em003ActFlight<false>
{
};

/// The spin's wind-up.
class Em003ActSpinSignStart : public BossSignStart<Em003>
{
public:
    float Timer = 0;
};

/// The spin's warning: it hands over its turn and spins when its next one comes, unless a hit sets it off sooner.
class Em003ActSpinSignLoop : public Em003Act
{
public:
    enum class RNO
    {
        INIT,
        WAIT,
        END,
    };

    RNO Rno = RNO::INIT;

private:
    void Init() override
    {
        Em003Act::Init();
        Rno = RNO::INIT;
        Em->SetIsInDown(false);
        Em->SetFlying(false);
    }

    // Hands over the turn as the breath's warning does, but does not wait for the motion's loop to
    // end: it goes on in the very call that finds the boss ready.
    void Advance() override
    {
        if (Rno == RNO::INIT && !Em->Busy())
        {
            Rno = RNO::WAIT;
            Em->DamageCtrl->Reset();
            Em->ChangeTurnByTime();
        }
        else if (Rno == RNO::WAIT)
        {
            if (Em->IsReady())
            {
                // Counted here, as the warning gives way to the spin; END follows at once, so one
                // warning counts once.
                ++Em->AttackCount;
                Rno = RNO::END;
                EndAction();
            }
            else if (Em->Busy())
            {
                Rno = RNO::INIT;
            }
        }
    }
};

REFLECT(Em003ActDashLoop, CharacterActBase);
REFLECT(Em003ActBite, CharacterActBase);
REFLECT(Em003ActDashLoopFly, CharacterActBase);
REFLECT(Em003ActFly, CharacterActBase);
REFLECT(Em003ActLand, CharacterActBase);
REFLECT(Em003ActSpinSignStart, CharacterActBase);
REFLECT(Em003ActSpinSignLoop, CharacterActBase);
