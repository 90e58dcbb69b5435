// The slime-birthing boss's think, which only waits for its flow to choose, its fan of eggs and its rush to the wall.
#include "battle/collision/arena/BgCollision.h"
#include "battle/enemy/boss/em028/Em028Act.h"
#include "battle/framework/UnitUtil.h"
#include "battle/framework/records/CharacterSetup.h"
#include "battle/presentation/effect/VfxGenerator.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/presentation/sequence/QuakeSequence.h"
#include "core/math/MathExt.h"

/// Its flow reads the boss's life and chooses; the think itself only marks that it has begun.
class Em028ActThink : public Em028Act
{
    // The condition fails once the step has left 0, so the mark is made a single time. Nothing in
    // this override ends the act.
    void Advance() override { NextStepIf(Step == 0); }
};

/// Turns to the middle of the arena and throws a fan of eggs from its head, each hatching where it lands.
class Em028ActBirthAttack : public Em028Act
{
public:
    // INIT waits for the throwing frame, BIRTH lays the remaining eggs, WAIT lets the motion run
    // out and END keeps EndAction from being called again.
    enum class RNO
    {
        INIT,
        BIRTH,
        WAIT,
        END,
    };

    float StartFrame = 44;
    float EndFrame = 100;

private:
    void Init() override
    {
        Em028Act::Init();
        // Timer needs no reset here, because LayEgg sets it before BIRTH first reads it.
        CurrentNum = 0;
        Rno = RNO::INIT;
        // Shares the throwing frames among the eggs: (100 - 44) / 4 = 14 frames, so eggs leave at
        // about frames 44, 58, 72 and 86. The floor of 1 avoids a division by zero.
        Interval = (EndFrame - StartFrame) / static_cast<float>(std::max(Em->BirthNum, 1));
        // The arena's middle is the origin, so the negated position points to it. Standing exactly
        // there gives no direction, and the boss keeps its facing. The turn also aims the fan,
        // since GetBirthChildrenPos works from Rotation.
        const Vec3 toMiddle = -Em->Position;
        if (toMiddle.LengthSquared() > 0)
            Em->Rotation = Quat::LookRotation(toMiddle.Normalized());
    }

    void Advance() override
    {
        if (Rno == RNO::INIT)
        {
            if (Em->MotionFrame() >= StartFrame)
            {
                // The first egg is laid on the same frame as the change of phase, which also
                // starts the timer for the second.
                Rno = RNO::BIRTH;
                LayEgg();
            }
        }
        else if (Rno == RNO::BIRTH)
        {
            Timer -= DeltaTime60;
            if (Timer <= 0)
                LayEgg();
            // Checked after laying, so the last egg moves the act on to WAIT in the same frame.
            if (CurrentNum >= Em->BirthNum)
                Rno = RNO::WAIT;
        }
        else if (Rno == RNO::WAIT && (Em->IsMotionEnd() || Em->IsMotionLoopEnd()))
        {
            EndAction();
            Rno = RNO::END;
        }
    }

    // Lays one egg, aimed by its number in the fan. The count and the timer advance even when no
    // shell is set up or none could be made, so the act still reaches its end.
    void LayEgg()
    {
        const Ref<engine::Node> head = Em->FindTransform("Head");
        Vec3 start = Em->Position;
        // Only the height comes from the head; x and z stay those of the boss. Without a "Head"
        // joint the egg starts at height 0.
        start.y = head ? UnitUtil::FromDispPositionBug(head->Position()).y : 0;
        if (head)
        {
            if (const VfxHandle puff = VfxSystem::Instance()->Play("efp_spiderchildren_02", head))
                puff->SetConstraintTarget(head);
        }
        if (!ActParam->Shl.empty())
        {
            if (const Ref<ShlBase> egg = ShlBase::CreateShl(ActParam->Shl[0]->ShlSetup, start, Em->Rotation, {}, Em))
                egg->TargetPos = Em->GetBirthChildrenPos(CurrentNum);
        }
        Timer = Interval;
        ++CurrentNum;
    }

    RNO Rno = RNO::INIT;
    float Interval = 14;
    float Timer = 0;
    int CurrentNum = 0;
};

/// Charges to the wall on one of the arena's main axes, and slides on a little with its hands trailing.
class Em028ActMoveTo : public Em028Act
{
public:
    // The phases run INIT, START, MOVE, STAY, END. START, MOVE and STAY each give way when their
    // motion ends, not when a distance has been covered.
    enum class RNO
    {
        INIT,
        START,
        MOVE,
        WAIT,
        STAY,
        END,
    };

    std::string rushVfxName = "efp_em004rush_00";
    std::string rushJointName1 = "L_Hand";
    std::string rushJointName2 = "R_Hand";
    float rushSpawnSpan = 10;
    float rushScale = 0.6f;

    /// The point of a quadratic curve at `t`.
    /// Not called yet: a move along a curve would call this.
    static Vec3 culcBezie(Vec3 p1, Vec3 p2, Vec3 p3, float t)
    {
        return p1 + (p2 - p1) * (2 * t) + (p1 - p2 * 2 + p3) * (t * t);
    }

    /// Where the boss's collision circle meets the wall across the arena on the axis it stands nearer.
    Vec3 GetTargetPos() const
    {
        // The larger coordinate decides the axis. From (6, 0, 2), |x| is the larger, so the boss
        // heads along z to the side opposite its own, towards (0, 0, -100).
        const float x = Em->Position.x, z = Em->Position.z;
        const Vec3 far =
            std::abs(x) >= std::abs(z) ? Vec3{0, 0, z > 0 ? -100.0f : 100.0f} : Vec3{x > 0 ? -100.0f : 100.0f, 0, 0};
        const float offset = Em->CharacterSetup()->BgCollisionOfsZ;
        const Vec3 lift{0, 0, offset};
        BgHitInfo wall;
        // The sweep starts from the arena's middle, not from the boss, and the extra 0.1 of radius
        // stops it a little short of the wall. The collision offset is added for the sweep and
        // taken off again: a hit at z = -18 with an offset of 0.5 gives a target of z = -18.5.
        BgCollision::Instance()->IsHit(lift, far + lift, Em->CharacterSetup()->BgCollisionSize + 0.1f, wall, Em);
        return (wall.IsHit ? wall.HitPos : far) - lift;
    }

private:
    void Init() override
    {
        Em028Act::Init();
        Rno = RNO::INIT;
        Distance = DestinationDistance = 0;
    }

    void Move() override
    {
        // CharacterActBase is named outright, which passes over any Move in the layer between, so
        // Advance is called by hand.
        CharacterActBase::Move();
        Advance();
    }

    void Advance() override
    {
        switch (Rno)
        {
        case RNO::INIT:
            Rno = RNO::START;
            Em->TargetPos = GetTargetPos();
            maxDist = engine::Distance(Em->Position, Em->TargetPos);
            break;
        case RNO::START:
            TurnToTarget(Em->TargetPos, 0.1f);
            if (Em->IsMotionEnd())
            {
                Rno = RNO::MOVE;
                PlayMotionSlot(ActParam->Motion1);
                Distance = 0;
                // Using the distance as the speed makes the charge last one second whatever its
                // length: 12 units away means 12 units a second.
                DestinationDistance = Speed = engine::Distance(Em->Position, Em->TargetPos);
            }
            break;
        case RNO::MOVE: Charge(); break;
        case RNO::WAIT: break;
        case RNO::STAY:
            // The slide keeps two fifths of the charge speed while the motion frame is 40 or less.
            // After a charge at 12 units a second that is 4.8.
            if (Em->MotionFrame() <= 40)
                Em->Position += MathExt::GetAxisZ(Em->Rotation).Normalized() * (Speed * 0.4f * DeltaTimeSec);
            if (Em->IsMotionEnd())
                Rno = RNO::END;
            break;
        case RNO::END: EndAction(); break;
        }
    }

    // Heads for the target anew each frame and moves along the facing, until the charge motion
    // ends and the slide takes over.
    void Charge()
    {
        Distance += Em->MoveVelocity.Length() * DeltaTime60;
        if (Em->IsMotionEnd())
        {
            Rno = RNO::STAY;
            Em->SetMotion(ActParam->Motion2.Motion.MotionName, 0, -1, ActParam->Motion0.CollisionSequence);
            // This motion is started without PlayMotionSlot, so its quakes are handed over one by
            // one.
            for (const auto& quake : ActParam->Motion2.Quake)
                Em->QuakeSequenceCtrlMain->SetQuakeSequence(quake);
            const auto lowGraphycsType = VfxGenerator::GetVfxGeneratorLowGraphycsType();
            for (auto [generator, joint] :
                 {std::pair{&rushGenerate1, rushJointName1}, std::pair{&rushGenerate2, rushJointName2}})
                *generator = VfxGenerator::CreateVfxGenerator(rushVfxName, Em, joint, rushScale, 0, rushSpawnSpan, -1,
                                                              -1, VfxGenerator::CONDITION::KEEP,
                                                              VfxGenerator::ROTATION_MODE::LOCAL, {}, lowGraphycsType);
            return;
        }
        Vec3 toward = Em->TargetPos - Em->Position;
        // Flattened so that a difference in height cannot tilt the boss. A zero vector has no
        // direction, and the last facing is kept.
        toward.y = 0;
        if (toward.LengthSquared() > 0)
            Em->Rotation = Quat::LookRotation(toward.Normalized(), Vec3::Up);
        Em->Position += MathExt::GetAxisZ(Em->Rotation).Normalized() * (Speed * DeltaTimeSec);
    }

    // The hand effects are created to keep going, so they are stopped here however the act ends.
    // Both references are empty if it ends before the slide.
    void Final() override
    {
        for (Ref<VfxGenerator>* generator : {&rushGenerate1, &rushGenerate2})
        {
            if (*generator)
            {
                (*generator)->Condition = VfxGenerator::CONDITION::STOP;
                (*generator)->Kill();
            }
        }
        Em028Act::Final();
    }

    RNO Rno = RNO::INIT;
    float maxDist = 0;
    float Distance = 0;
    float DestinationDistance = 0;
    float Speed = 0;
    Ref<VfxGenerator> rushGenerate1;
    Ref<VfxGenerator> rushGenerate2;
};

REFLECT(Em028ActThink, CharacterActBase);
REFLECT(Em028ActBirthAttack, CharacterActBase);
REFLECT(Em028ActMoveTo, CharacterActBase);
