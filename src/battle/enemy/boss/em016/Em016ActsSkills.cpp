// The fire boss's dash, bite and three skills: the spinning breath, the breath that leaves a line of fire, and the
// roar after getting up.
#include "battle/character/motion/MotionCtrl.h"
#include "battle/collision/arena/BgCollision.h"
#include "battle/collision/arena/BgCollisionAsset.h"
#include "battle/enemy/boss/em016/Em016Act.h"
#include "core/math/MathExt.h"

namespace em016_skills
{
/// The state's spawn entry, or none when the state lists fewer.
Shared<ShlSequence> Entry(const CharacterActBase& act, size_t index)
{
    // A null entry is a valid answer for the breath: handing it to SetBreathEfc means no breath.
    return index < act.ActParam->Shl.size() ? act.ActParam->Shl[index] : nullptr;
}
} // namespace em016_skills

/// The start of its move: while the start motion plays it turns to whoever stands farthest at the moment. The flow
/// leaves it at the motion's end.
class Em016ActMoveTurnStart : public Em016Act
{
    static constexpr float TurnFrame = 10;
    static constexpr float TurnRate = 0.05f;

    void Advance() override
    {
        // The turn starts only after frame 10 of the motion. From then on the farthest player is
        // looked up again in each frame, so the boss may swing to another one halfway. The step
        // stays at 0 throughout.
        if (Step != 0 || Em->MotionFrame() <= TurnFrame)
            return;
        Em->SetTargetUnit(FindFarthestPlayer());
        TurnToTarget(Em->TargetUnit(), TurnRate);
    }
};

/// Flies at the target and hands over to the bite once close, laying fire on the way. Its wings beat slower as the
/// flight goes on.
class Em016ActDashLoop : public Em016Act
{
    void Final() override
    {
        // Dash slows the motion through MotionCtrl, which outlives this act. Without the reset the
        // next motion would play slowed too.
        if (Em->MotionCtrl)
            Em->MotionCtrl->MotionSpeed = 1;
        Em016Act::Final();
    }

    void Init() override
    {
        Em016Act::Init();
        // An angry boss lays its pools closer together. As isLaying starts out true, the first one
        // falls in the first frame that reaches LayFire.
        firepoolInterval = Em->IsAnger ? 0.3f : 0.5f;
        firepoolTimer = 0;
        isLaying = true;
        Em->ActTimer = 0;
    }

    void Advance() override
    {
        if (Step == 0)
        {
            // Returns before LayFire, so a dash without a target leaves no fire.
            if (!Em->TargetUnit())
                return Finish();
            NextStep();
        }
        else if (Step == 1)
        {
            Dash();
        }
        // Runs in the frame that reaches the target too, and goes on until the act is left, since
        // no step stops it.
        LayFire();
    }

    void Dash()
    {
        Em->ActTimer += DeltaTimeSec;
        const Vec3 goal = Em->TargetUnitPos();
        // Nearness is tested before the time limit, so a boss that arrives in the very frame its
        // time runs out still bites. Running out of time ends the act without asking for ATTACK.
        if (engine::Distance(Em->Position, goal) <= Em016::ToAtkDist)
        {
            NextStep();
            Em->SetIsInDown(false);
            Em->SetSituation(Em016Situation::ATTACK, true);
        }
        else if (Em->ActTimer > Em016::MoveTimeOut)
        {
            Finish();
        }
        else
        {
            // ToAtkDist serves here as a span of 3 seconds. The factor is 1 at the start, 0.95
            // after 1.5 seconds and about 0.93 at the 2 second limit, so the flight drops from 10
            // to about 9.3 units a second while the wings slow by the same share.
            const float slowing = engine::Lerp(0.9f, 1.0f, (Em016::ToAtkDist - Em->ActTimer) / Em016::ToAtkDist);
            if (Em->MotionCtrl)
                Em->MotionCtrl->MotionSpeed = slowing;
            // The result is not needed: the distance is tested at the top of the next frame.
            Em->DashMove(*this, goal, Em016::MoveSpd * slowing, false);
        }
    }

    // Alternates between laying a pool and waiting. The timer only raises the flag, and the pool
    // falls one frame later. With an interval of 0.5 and frames of 0.125 seconds, the fifth frame
    // reaches 0.625 and raises the flag, and the sixth lays the pool, 0.75 seconds after the last
    // one.
    void LayFire()
    {
        if (isLaying)
        {
            // The state's spawn list only decides whether fire is laid at all; the pool itself is
            // built by SetFirePool from the character bundle. Offset 0 puts it right under the
            // boss.
            if (!ActParam->Shl.empty())
                Em->SetFirePool(0, 0);
            firepoolTimer = 0;
            isLaying = false;
        }
        else if ((firepoolTimer += DeltaTimeSec) > firepoolInterval)
        {
            isLaying = true;
        }
    }

    float firepoolInterval = 0.5f;
    float firepoolTimer = 0;
    bool isLaying = true;
};

class Em016ActDashEnd : public BossDashEndAct<Em016>
{
};

/// The bite; in the crazy mode it sets three pools of fire around itself.
class Em016ActAtk : public Em016Act
{
    void Advance() override
    {
        if (Step == 0)
        {
            NextStep();
        }
        else if (Step == 1)
        {
            if (Em->IsCrazy())
            {
                // The angles count from the boss's facing, so one pool lies straight ahead and two
                // behind to the sides, each 3 units away. Moving to the next step keeps them from
                // being laid again in the next frame.
                for (const float angle : {0.0f, 120.0f, 240.0f})
                    Em->SetFirePool(3, angle);
            }
            NextStep();
        }
        else if (Step == 2 && FollowMotionEnd())
        {
            EndAction();
        }
    }
};

/// Rises, turning to its target, until the motion ends.
class Em016ActSp01SignStart : public Em016Act
{
    void Init() override
    {
        Em016Act::Init();
        Em->IsFlying = true;
        Em->SetIsInDown(false);
        Em->SetSituation(Em016Situation::SKILL1, true);
    }

    void Advance() override
    {
        const Ref<PlayerBase> target = Em->getTargetPlayer();
        // The target is chosen anew in each frame, so the turn follows a change of target, and
        // losing everyone ends the act early.
        Em->SetTargetUnit(target);
        if (!target)
            return Finish();
        TurnToTarget(Ref<UnitBase>(target), Em016::MoveRotRate);
        if (Step == 0 && FollowMotionEnd())
            EndAction();
    }
};

/// Hovers with the ring of its breath shown, gives up the turn, and breathes once its next one comes.
class Em016ActSp01SignLoop : public Em016Act
{
    void Init() override
    {
        Em016Act::Init();
        Em->IsFlying = true;
        Em->SetIsInDown(false);
        Em->SetSituation(Em016Situation::SKILL1, true);
        // The ring stays up while others take their turns. The acts that may follow, landing or
        // breathing, take it down again.
        Em->SetVfxTargetSp1();
        Em->SetTargetUnit(Em->getTargetPlayer());
    }

    void Advance() override
    {
        if (Step == 0)
        {
            // The step guard gives the turn up once; repeating it in each frame would pass turns
            // on while the boss waits.
            Em->ChangeTurnByTime();
            NextStep();
        }
        else if (Step == 1 && Em->IsReady())
        {
            NextStep();
            Em->SetIsInDown(false);
            // Finish is not called here: the change from SKILL1 to SKILL1ATK is the one sign this
            // act gives that the wait is over.
            Em->SetSituation(Em016Situation::SKILL1ATK, true);
        }
    }
};

/// Lands; the ring goes.
class Em016ActSp01SignEnd : public Em016Act
{
    void Init() override
    {
        Em016Act::Init();
        Em->IsFlying = false;
    }

    void Advance() override
    {
        // Either kind of end will do, so the act finishes with a motion that plays once as well as
        // with one that loops.
        if (Step == 0 && (Em->IsMotionEnd() || Em->IsMotionLoopEnd()))
        {
            Em->ClearVfxTarget();
            Finish();
        }
    }
};

// Prepares the spin: the ring and any breath are cleared while the motion plays, and its end sets
// the timer and the starting rotation that Em016ActSp01AtkLoop builds on. The loop sets neither at
// its start, so this act has to come first.
class Em016ActSp01AtkStart : public Em016Act
{
    void Init() override
    {
        Em016Act::Init();
        Em->IsFlying = true;
        Em->SetIsInDown(false);
        Em->SetSituation(Em016Situation::SKILL1ATK, true);
    }

    void Advance() override
    {
        if (Step != 0)
            return;
        Em->ClearVfxTarget();
        Em->SetBreathEfc(nullptr);
        if (Em->IsMotionEnd())
        {
            NextStep();
            Em->AttackTimer = 0;
            Em->DefRot = Em->Rotation;
            EndAction();
        }
    }
};

/// One full turn on the spot in 2.5 seconds, slow at both ends, breathing fire all round.
class Em016ActSp01AtkLoop : public Em016Act
{
public:
    static constexpr float TurnSpeed = 0.4f; ///< Of the turn, a second.

    void Init() override
    {
        Em016Act::Init();
        Em->IsFlying = true;
        Em->SetIsInDown(false);
        Em->SetSituation(Em016Situation::SKILL1ATK, true);
    }

    void Final() override
    {
        // Advance holds this at 0 during the spin; setting it back here covers every way out of
        // the act.
        Em->DispRotationBlendRate = 1;
        Em016Act::Final();
    }

    void Advance() override
    {
        if (Step != 0)
            return;
        // The list needs both looks before any breath starts: entry 0 for a boss of the fire
        // element, entry 1 for the others.
        if (ActParam->Shl.size() >= 2)
            Em->SetBreathEfc(em016_skills::Entry(*this, Em->GetElementType() == ElementID::ELEMENT::FIRE ? 0 : 1));
        // A share of the turn, not seconds: after 1.25 seconds it stands at 0.5.
        Em->AttackTimer += Em->DeltaTimeSec() * TurnSpeed;
        Em->DispRotationBlendRate = 0;
        const float eased = MathExt::Ease(Em->AttackTimer, MathExt::EASE_TYPE::IN_OUT);
        // Each frame's rotation is worked out from the fixed DefRot instead of being added to the
        // last one, so uneven frame times cannot add up to an error in the angle.
        Em->Rotation = Em->DefRot * Quat::Euler(0, eased * Em016::Fire1Rot, 0);
        if (Em->AttackTimer > 1)
        {
            Em->AttackTimer = 0;
            Finish();
            // The breath was set further up in this same frame, so it has to be stopped after
            // that.
            Em->SetBreathEfc(nullptr);
        }
    }
};

class Em016ActSp01AtkEnd : public Em016Act
{
    void Advance() override
    {
        Em->IsFlying = false;
        if (Step == 0 && Em->IsMotionEnd())
        {
            Em->ClearVfxTarget();
            Finish();
        }
    }
};

/// Turns to its target, then rears up.
class Em016ActSp02SignStart : public Em016Act
{
    void Init() override
    {
        Em016Act::Init();
        Em->SetIsInDown(false);
        Em->SetSituation(Em016Situation::SKILL2, true);
    }

    void Advance() override
    {
        if (Step == 0)
        {
            const Ref<PlayerBase> target = Em->getTargetPlayer();
            Em->SetTargetUnit(target);
            if (!target)
                return Finish();
            // Holds this step until the boss faces its target. After it the target is no longer
            // followed, and the facing reached here is the line that the strip and the breath use.
            if (TurnToTarget(Ref<UnitBase>(target), Em016::MoveRotRate))
                NextStep();
        }
        else if (Step == 1 && FollowMotionEnd())
        {
            EndAction();
        }
    }
};

/// Shows the strip that the breath will burn, and gives up the turn.
class Em016ActSp02SignLoop : public Em016Act
{
    void Init() override
    {
        Em016Act::Init();
        Em->IsFlying = false;
        Em->SetIsInDown(false);
        Em->SetSituation(Em016Situation::SKILL2, true);
        Em->SetVfxTargetSp2();
    }

    void Advance() override
    {
        if (Step == 0)
        {
            Em->ChangeTurnByTime();
            NextStep();
        }
        else if (Step == 1)
        {
            // SetVfxTargetSp2 adds no mark while there is no main camera. Trying again in each
            // frame makes the warning appear as soon as it can, and the count keeps a second strip
            // from being laid over the first.
            if (Em->GetVfxTargetNum() == 0)
                Em->SetVfxTargetSp2();
            if (Em->IsReady())
                Finish();
        }
    }
};

/// Breathes along its facing, and leaves a pool of fire every two units up to the arena's edge.
class Em016ActSp02Atk : public Em016Act
{
public:
    static constexpr float BreathFrame = 20;
    static constexpr float PoolSpacing = 2;

    /// How many pools fit between `from` and the arena's edge along `forward`.
    static int FireLineLength(Vec3 from, Vec3 forward, Vec2 arena)
    {
        constexpr float Stride = 0.2f;
        // The arena's diagonal, the longest straight way inside it, so the walk reaches the edge
        // from any point within.
        const float reach = Vec3{arena.x, 0, arena.y}.Length();
        Vec3 point = from;
        for (float walked = 0; walked < reach; walked += Stride)
        {
            point = from + forward * walked;
            // The arena is centred on the origin and its size is the full width, hence the halves.
            // In a 20 by 20 arena a boss in the middle facing along Z stops at about 10, which
            // makes 5 pools; one starting at z = 9 stops after about 1 unit and gets none.
            if (std::abs(point.x) > arena.x / 2 || std::abs(point.z) > arena.y / 2)
                break;
        }
        return static_cast<int>(std::floor(engine::Distance(point, from) / PoolSpacing));
    }

    void Init() override
    {
        Em016Act::Init();
        Em->SetIsInDown(false);
        Em->SetSituation(Em016Situation::SKILL2, true);
    }

    void Advance() override
    {
        if (Step == 0)
        {
            // The warning goes before the fire comes; the breath itself waits for frame 20 of the
            // motion.
            Em->ClearVfxTarget();
            NextStep();
        }
        else if (Step == 1 && Em->MotionFrame() > BreathFrame)
        {
            if (!ActParam->Shl.empty())
                Em->SetBreathEfc(em016_skills::Entry(*this, 0));
            NextStep();
        }
        else if (Step == 2 && Em->IsMotionEnd())
        {
            // The line of fire needs three spawn entries and the breath only one, so a state with
            // fewer breathes without leaving pools. They are laid at the end of the motion, not
            // during the breath.
            if (ActParam->Shl.size() >= 3)
                LayFireLine();
            Em->SetBreathEfc(nullptr);
            Em->ClearVfxTarget();
            NextStep();
            ContinuousMotionPlaySet();
            EndAction();
        }
    }

    void LayFireLine()
    {
        const int count = FireLineLength(Em->Position, Em->Forward().Normalized(),
                                         BgCollision::Instance()->BgCollisionAsset->SquareSize);
        // Counting from 1 puts the first pool 2 units ahead instead of under the boss; a count of
        // 5 ends at 10 units.
        for (int i = 1; i <= count; ++i)
            Em->SetFirePool(PoolSpacing * static_cast<float>(i), 0);
    }
};

// Opens the roar. Unlike the signs of the other two skills, it neither turns to the target nor
// gives up when there is none.
class Em016ActSp03SignStart : public Em016Act
{
    void Init() override
    {
        Em016Act::Init();
        Em->SetIsInDown(false);
        Em->SetSituation(Em016Situation::SKILL3, true);
    }

    void Advance() override
    {
        if (Step == 0)
        {
            Em->SetTargetUnit(Em->getTargetPlayer());
            NextStep();
        }
        else if (Step == 1 && FollowMotionEnd())
        {
            EndAction();
        }
    }
};

/// Gives up the turn once its warning has played, and roars on its next one.
class Em016ActSp03SignLoop : public Em016Act
{
    void Init() override
    {
        Em016Act::Init();
        Em->IsFlying = false;
        Em->SetIsInDown(false);
        Em->SetSituation(Em016Situation::SKILL3, true);
    }

    void Advance() override
    {
        if (Step == 0)
        {
            Em->SetTargetUnit(Em->getTargetPlayer());
            NextStep();
        }
        else if (Step == 1 && (Em->IsMotionEnd() || Em->IsMotionLoopEnd()))
        {
            // The turn is given up only after the warning motion has ended, whereas the signs of
            // the first two skills give it up in their first step.
            Em->ChangeTurnByTime();
            NextStep();
        }
        else if (Step == 2 && Em->IsReady())
        {
            Finish();
        }
    }
};

class Em016ActSp03Atk : public Em016Act
{
    void Init() override
    {
        Em016Act::Init();
        Em->SetIsInDown(false);
        Em->SetSituation(Em016Situation::SKILL3, true);
    }

    void Advance() override
    {
        if (Step == 0)
        {
            // The dash counts in the same timer, so it may still hold that act's time.
            Em->ActTimer = 0;
            Em->ClearVfxTarget();
            NextStep();
        }
        else if (Step == 1)
        {
            Em->ActTimer += Em->DeltaTimeSec();
            if (FollowMotionEnd())
                EndAction();
        }
    }
};

REFLECT(Em016ActDashLoop, CharacterActBase);
REFLECT(Em016ActDashEnd, CharacterActBase);
REFLECT(Em016ActAtk, CharacterActBase);
REFLECT(Em016ActSp01SignStart, CharacterActBase);
REFLECT(Em016ActSp01SignLoop, CharacterActBase);
REFLECT(Em016ActSp01SignEnd, CharacterActBase);
REFLECT(Em016ActSp01AtkStart, CharacterActBase);
REFLECT(Em016ActSp01AtkLoop, CharacterActBase);
REFLECT(Em016ActSp01AtkEnd, CharacterActBase);
REFLECT(Em016ActSp02SignStart, CharacterActBase);
REFLECT(Em016ActSp02SignLoop, CharacterActBase);
REFLECT(Em016ActSp02Atk, CharacterActBase);
REFLECT(Em016ActSp03SignStart, CharacterActBase);
REFLECT(Em016ActSp03SignLoop, CharacterActBase);
REFLECT(Em016ActSp03Atk, CharacterActBase);
REFLECT(Em016ActMoveTurnStart, CharacterActBase);
