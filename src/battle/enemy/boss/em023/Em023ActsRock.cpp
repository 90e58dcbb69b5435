// The rock volley: a run into a corner, a turn of warning, and one rock for each marked spot.
#include "battle/character/PlayerBase.h"
#include "battle/enemy/boss/em023/Em023Act.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/enemy/em023/ShlEm023Rock.h"

// The steps run in the enum's order, each waiting for its dash to report success, and the recorded
// spots in plPosList are what the later acts mark and throw at.
class Em023ActSp01Move : public Em023Act
{
    using enum Em023::MoveCheckType;
    enum
    {
        ChooseCorner,
        SwingOut,
        CurveIn,
        FaceTarget,
        RecordSpots
    };

    void Init() override
    {
        Em023Act::Init();
        // The same act object can be entered again, so the time-out has to count from this run's
        // start.
        Seconds = 0;
    }

    void Advance() override
    {
        constexpr float WideCurve = 0.02f;
        Seconds += DeltaTimeSec;
        // A run that takes too long jumps to the last step, so spots are recorded even if the
        // corner was never reached. The maximum keeps Step from being set back.
        if (Seconds >= Em023::MoveTimeOut)
            Step = std::max<int>(Step, RecordSpots);
        switch (Step)
        {
        case ChooseCorner:
            AimAtCorner();
            NextStep();
            break;
        case SwingOut:
            // The goal is the way to the corner turned by 90 degrees around the boss, taken anew
            // each frame as it moves. The step ends on facing, not on arrival, which starts the
            // run with a sideways swing.
            NextStepIf(Em->DashMove(*this, Em->Position + Quat::Euler(0, 90, 0) * (Em->TargetPos - Em->Position),
                                    Em023::DashSpd * 0.8f, ROTATION));
            break;
        case CurveIn:
            // The low turn rate bends the path into an arc, and coming within BodySize of the
            // corner counts as arrival.
            NextStepIf(Em->DashMove(*this, Em->TargetPos, Em023::DashSpd, DISTANCE, Em023::BodySize, WideCurve));
            Em->TrailPoison(IsWood());
            break;
        case FaceTarget: NextStepIf(Em->DashMove(*this, Em->TargetUnitPos(), Em023::DashSpd * 0.3f, ROTATION)); break;
        case RecordSpots:
            RecordTargets();
            Finish();
            break;
        }
    }

    bool IsWood() const { return Em->Element() == ElementID::ELEMENT::WOOD; }

    void AimAtCorner()
    {
        constexpr float PoolsPerRun = 3;
        const Vec3 target = Em->TargetUnitPos();
        // A wood boss at least 5 units from its target runs to the corner on the target's side;
        // otherwise the corner lies across the arena from the target.
        const bool toTargetsSide = IsWood() && engine::Distance(target, Em->Position) >= 5;
        const auto side = [toTargetsSide](float at, float extent) {
            // With a target at x = 2 and an extent of 6, the away case gives -6 and the target's
            // side gives 6. A coordinate of exactly 0 gives the positive extent in both cases.
            return (toTargetsSide ? at < 0 : at > 0) ? -extent : extent;
        };
        const Vec2 extent = Em023::RoamingExtent();
        Em->TargetPos = {side(target.x, extent.x), 0, side(target.z, extent.y)};

        // The factor 1.2 allows for the curve, and BodySize comes off because the run stops that
        // far from the corner. A path of 12 at a MoveSpd of 4 gives one second between pools, or
        // 0.8 when angry.
        const float path = engine::Distance(Em->Position, Em->TargetPos) * 1.2f - Em023::BodySize;
        Em->poisonTime = path / Em023::MoveSpd / PoolsPerRun / (Em->IsAnger ? 1.25f : 1);
        TurnToTarget(Em->TargetPos, 0.2f);
    }

    void RecordTargets()
    {
        // A calm boss that isn't wood marks one spot, its target's. An angry or a wood boss marks
        // each targetable player.
        if (!Em->IsAnger && !IsWood())
        {
            Em->plPosList.push_back(Em->TargetUnitPos());
            return;
        }
        for (const Ref<PlayerBase>& player : GameMain::Instance()->TargetablePlayers())
            Em->plPosList.push_back(player->Position);
    }

    float Seconds = 0;
};

class Em023ActSp01SignStart : public BossSignStart<Em023>
{
};

class Em023ActSp01SignLoop : public BossSignLoop<Em023>
{
    void Init() override
    {
        BossSignLoop::Init();
        Em->SetIsInDown(false);
        Em->SetSituation(Em023Situation::SKILL1);
        HasStamped = false;
    }

    void WhileWaiting() override
    {
        // Marks the spots only while no marker stands, so repeated calls don't stack markers on
        // the same place.
        if (Em->GetVfxTargetNum() == 0)
            Em->SetVfxTargetSp1();
    }

    void Advance() override
    {
        constexpr float StampFrame = 10;
        BossSignLoop::Advance();
        // The latch gives one stamp for each pass of the motion: it closes when the effect plays
        // after frame 10 and opens again at the loop's end. Without it the effect would start on
        // each later frame.
        if (HasStamped)
        {
            HasStamped = !Em->IsMotionLoopEnd();
        }
        else if (Em->MotionFrame() > StampFrame)
        {
            VfxSystem::Instance()->Play("efp_emstamp_001", Em->GetNode(), Em->DeltaTimeCtrl);
            HasStamped = true;
        }
    }

    bool HasStamped = false;
};

class Em023ActSp01Atk : public Em023Act
{
    enum
    {
        Start,
        WindUp,
        FollowThrough
    };

    void Advance() override
    {
        if (Step == Start)
        {
            // The markers go before the rocks fly, but plPosList must last until ThrowRocks has
            // read it.
            Em->ClearVfxTarget();
            NextStep();
        }
        else if (Step == WindUp && IsShellDue())
        {
            ThrowRocks();
            NextStep();
        }
        else if (Step == FollowThrough && FollowMotionEnd())
        {
            Em->ClearVfxTarget();
            // RecordTargets only appends, so spots left here would draw rocks again in the next
            // volley.
            Em->plPosList.clear();
            EndAction();
        }
    }

    void ThrowRocks() const
    {
        // The offset is turned with the boss, which puts the origin 3 units ahead of it and half a
        // unit up.
        const Vec3 origin = Em->Position + Em->Rotation * Vec3{0, 0.5f, 3};
        int thrown = 0;
        for (const Vec3 spot : Em->plPosList)
        {
            // A spot without a possible velocity gets no rock. The number rises only for a rock
            // that was spawned, so if the second of three spots fails, the rocks are numbered 0
            // and 1.
            const std::optional<Vec3> velocity = ShlEm023Rock::GetSpd(origin, spot);
            if (const auto rock = velocity ? Spawn<ShlEm023Rock>(origin, Em->Rotation) : nullptr)
                rock->Throw(*velocity, thrown++);
        }
    }
};

REFLECT(Em023ActSp01Move, CharacterActBase);
REFLECT(Em023ActSp01SignStart, CharacterActBase);
REFLECT(Em023ActSp01SignLoop, CharacterActBase);
REFLECT(Em023ActSp01Atk, CharacterActBase);
