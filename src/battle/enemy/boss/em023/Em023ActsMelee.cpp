// The charge, the bite and the backdrop, which every element shares.
#include "battle/character/HitInfo.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/enemy/boss/em023/Em023Act.h"
#include "battle/framework/UnitUtil.h"
#include "battle/presentation/camera/CameraCtrl.h"
#include "battle/shell/enemy/em023/ShlEm023IceBall.h"
#include "battle/shell/enemy/em023/ShlEm023Thunder.h"

/// Charges the target, or a resting ice ball in order to strike it at the players.
class Em023ActDashLoop : public Em023Act
{
    void Init() override
    {
        Em023Act::Init();
        // A third of the travel time, or a little more when angry: for a distance of 30 at speed
        // 10 this gives 1 second, or 1.2. It is measured to the original target, before a ball can
        // take its place.
        Em->poisonTime =
            engine::Distance(Em->Position, Em->TargetUnitPos()) / Em023::MoveSpd / (Em->IsAnger ? 2.5f : 3);
        Em->poisonTimer = 0;
        if (const Ref<ShlEm023IceBall> ball = Em->FindIceBall())
            Em->SetTargetUnit(ball);
        for (const Ref<ShlEm023IceBall>& ball : Em->iceBallList)
        {
            // Entered on both sides, so that neither the boss nor a ball pushes the other during
            // the charge. Final empties these lists again.
            Em->CollisionManager->PushIgnoreList.push_back(ball);
            ball->CollisionManager->PushIgnoreList.push_back(Em);
        }
    }

    void Advance() override
    {
        if (Step == 0)
        {
            // The target is ignored while the boss runs; for a ball, Charge lifts this before the
            // bite.
            Em->AddIgnoreList(Em->TargetUnit());
            Seconds = 0;
            NextStep();
        }
        else if (Step == 1)
        {
            Charge();
        }
    }

    void Final() override
    {
        // Clears the lists entirely, including entries that Init did not add.
        Em->CollisionManager->PushIgnoreList.clear();
        for (const Ref<ShlEm023IceBall>& ball : Em->iceBallList)
            ball->CollisionManager->PushIgnoreList.clear();
        Em023Act::Final();
    }

    // Ends in one of two ways. In reach, it sets ATTACK and leaves step 1, so it is not called
    // again; out of time, it finishes without setting a situation. With a MoveTimeOut of 5
    // seconds, a player is bitten after more than 1 second of running at the earliest, whereas a
    // ball has no such minimum.
    void Charge()
    {
        constexpr float ShortestCharge = Em023::MoveTimeOut * 0.2f;
        Seconds += DeltaTimeSec;
        const bool isAfterBall = Em->TargetUnit().As<ShlEm023IceBall>() != nullptr;
        if (IsInReach() && (isAfterBall || Seconds > ShortestCharge))
        {
            NextStep();
            ContinuousMotionPlaySet();
            // The ball was on the ignore list during the run and must come off it, or the bite
            // could not strike it.
            if (isAfterBall)
                Em->ResetCollisionList();
            Em->SetIsInDown(false);
            Em->SetSituation(Em023Situation::ATTACK);
        }
        else if (Seconds > Em023::MoveTimeOut)
        {
            ContinuousMotionPlaySet();
            Finish();
        }
        else
        {
            // Called for all elements, with false for those other than wood.
            Em->TrailPoison(Em->Element() == ElementID::ELEMENT::WOOD);
            Em->DashMove(*this, Em->TargetUnitPos(), Em023::MoveSpd, Em023::MoveCheckType::DISTANCE);
        }
    }

    // Measures from the head, flattened to the ground so that its height does not add to the
    // distance, and from the body if there is no head. The very hard boss reaches twice as far.
    bool IsInReach() const
    {
        Vec3 mouth = Em->Position;
        if (Em->Head)
            mouth = UnitUtil::FromDispPositionBug({Em->Head->Position().x, 0, Em->Head->Position().z});
        const float reach = Em023::ToAtkDist * (Em->AppearType == WaveUnitAppearType::Em023VeryHard ? 2 : 1);
        return engine::Distance(mouth, Em->TargetUnitPos()) <= reach;
    }

    float Seconds = 0;
};

class Em023ActDashEnd : public Em023Act
{
    void Advance() override
    {
        if (Step == 0 && Em->IsMotionEnd())
            Finish();
    }
};

// Turns with the target up to frame 20, then holds its direction. After frame 25 the very hard
// boss adds its bolts, and the rest of the motion plays out before any follow-up is chosen.
class Em023ActAtk : public Em023Act
{
    enum
    {
        Aim,
        WindUp,
        FollowThrough
    };

    static constexpr float LastAimFrame = 20;
    static constexpr float StrikeFrame = 25;

    void Advance() override
    {
        if (Step == Aim)
        {
            TurnToTarget(Em->TargetUnitPos(), Em023::MoveRotRate);
            NextStepIf(Em->MotionFrame() > LastAimFrame);
        }
        else if (Step == WindUp && Em->MotionFrame() > StrikeFrame)
        {
            if (IsFierce())
                CallLightning();
            NextStep();
        }
        else if (Step == FollowThrough && FollowMotionEnd())
        {
            // The follow-up situation is set before the action ends.
            if (Em->IsAnger)
                FollowUp();
            EndAction();
        }
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        // Swapped before the base class handles the hit, so that it works with the stronger type's
        // parameters. With an empty pool the usual ones stay.
        if (IsFierce() && !mine.AttackParam()->AttackParamPool.empty())
            mine.SetAttackParam(mine.AttackParam()->AttackParamPool[0]);
        return Em023Act::OnAttack(mine, other);
    }

    bool IsFierce() const { return Em->AppearType == WaveUnitAppearType::Em023VeryHard; }

    void CallLightning() const
    {
        constexpr size_t BoltShell = 1;
        // From the origin, facing along z, the bolts land at (0, 0, 6) and about (6.1, 0, 3.5) and
        // (-6.1, 0, 3.5).
        for (const auto& [angle, distance] : {std::pair{0.0f, 6.0f}, {60.0f, 7.0f}, {-60.0f, 7.0f}})
            Spawn(Em->Position + Quat::Euler(0, angle, 0) * Em->Forward() * distance, Quat::Identity, BoltShell);
        CameraCtrl::Instance()->SetCamera("FocusEmShl", Em, Vec3{}, 0.2f, 0.2f);
    }

    // Combinations not named here leave the situation unchanged.
    void FollowUp() const
    {
        if (Em->Element() == ElementID::ELEMENT::WOOD)
            Em->SetSituation(Em023Situation::POISON);
        else if (Em->Element() == ElementID::ELEMENT::WATER && Em->AppearType == WaveUnitAppearType::Em023IceVH)
            Em->SetSituation(Em023Situation::ICEATK);
    }
};

/// Throws itself on its back, with three bolts behind it in as many frames.
class Em023ActBackdrop : public Em023Act
{
    void Advance() override
    {
        constexpr float StrikeFrame = 30;
        constexpr float Distance = 6;
        constexpr std::array Angles{60.0f, -60.0f, 0.0f};
        // Step doubles as the index into Angles: 0, 1 and 2 place one bolt each, and 3 waits for
        // the motion to end. Another angle therefore needs no further step.
        if (Step < std::ssize(Angles) && Em->MotionFrame() > StrikeFrame)
        {
            const Vec3 place = Em->Position - Quat::Euler(0, Angles[Step], 0) * Em->Forward() * Distance;
            if (const auto bolt = Spawn<ShlEm023Thunder>(place, Quat::Identity))
                bolt->ThunderType = ShlEm023Thunder::THUNDER_TYPE::Hard_small;
            NextStep();
        }
        else if (Step == std::ssize(Angles) && Em->IsMotionEnd())
        {
            Finish();
        }
    }
};

class Em023ActBackdropGetup : public BossMotionAct<Em023>
{
    // An angry boss goes on to the lightning storm; a calm one gets no new situation here.
    void OnMotionOver() override
    {
        if (Em->IsAnger)
            Em->SetSituation(Em023Situation::SKILL2_MOVE);
    }
};

REFLECT(Em023ActDashLoop, CharacterActBase);
REFLECT(Em023ActDashEnd, CharacterActBase);
REFLECT(Em023ActAtk, CharacterActBase);
REFLECT(Em023ActBackdrop, CharacterActBase);
REFLECT(Em023ActBackdropGetup, CharacterActBase);
