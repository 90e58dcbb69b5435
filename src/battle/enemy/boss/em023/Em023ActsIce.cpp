// The water boss's ice attack with its posts, its ice ball and its healing sleep.
#include "battle/character/PlayerBase.h"
#include "battle/enemy/boss/em023/Em023Act.h"
#include "battle/shell/enemy/em023/ShlEm023IceBall.h"
#include "battle/shell/enemy/em023/ShlEm023IcePost.h"
#include "core/fsm/Fsm.h"

class Em023ActIceSignStart : public BossSignStart<Em023>
{
};

class Em023ActIceSignLoop : public BossSignLoop<Em023>
{
    void Init() override
    {
        constexpr float Range = 4.5f;
        BossSignLoop::Init();
        // The balls are ignored while the sign lasts; Final takes this back by resetting the
        // collision list.
        for (const Ref<ShlEm023IceBall>& ball : Em->iceBallList)
            Em->AddIgnoreList(ball);
        Em->SetVfxTargetCircle(Range);
    }

    void Advance() override
    {
        // Makes the same double test as Em023ActIceAtk does before placing posts, so the marks
        // announce posts under the conditions that create them.
        if (Em->GetVfxTargetNum() == 0 && Em->toIcePostCreate && Em->NeedsIcePosts())
            Em->SetVfxTargetIcePost();
        BossSignLoop::Advance();
    }

    void WhileWaiting() override { Em->CheckAngerEnd(); }

    void Final() override
    {
        Em->ResetCollisionList();
        BossSignLoop::Final();
    }
};

class Em023ActIceAtk : public BossMotionAct<Em023>
{
    void OnFirstStep() override
    {
        Em->ClearVfxTarget();
        // The need is asked again at the strike, because the flag dates from the decision and
        // posts may have changed since.
        if (!Em->toIcePostCreate || !Em->NeedsIcePosts())
            return;
        // Has to run before the loop, while the new posts are not yet in icePostList.
        Em->AllIcePostBreak();
        for (const Vec3 place : Em->IcePosList1)
        {
            // A post that could not be created is left out, so no null enters the list.
            if (const auto post = Spawn<ShlEm023IcePost>(place, Quat::Identity))
                Em->icePostList.push_back(post);
        }
    }

    void OnMotionOver() override
    {
        ContinuousMotionPlaySet();
        Em->ClearVfxTarget();
    }
};

// Creates the ball, carries it in front while turning to the target, launches it when the shell is
// due and then waits for the motion to end. Ball may be null if the spawn failed; the steps still
// run, and the helpers check for it.
class Em023ActIceBallCreate : public Em023Act
{
    enum
    {
        Create,
        Carry,
        Launch,
        FollowThrough
    };

    void Init() override
    {
        Em023Act::Init();
        const PlayerList ahead = FindPlayers(45, 0, 12, 0);
        // Without a player ahead the target is cleared on purpose: Carry then ends after one frame
        // and the ball flies straight forward.
        Em->SetTargetUnit(ahead.empty() ? nullptr : ahead.back());
    }

    void Advance() override
    {
        switch (Step)
        {
        case Create:
            CreateBall();
            NextStep();
            break;
        case Carry:
            if (Em->TargetUnit())
                CarryBall();
            NextStepIf(!Em->TargetUnit() || IsShellDue());
            break;
        case Launch:
            if (!IsShellDue())
                break;
            LaunchBall();
            NextStep();
            break;
        case FollowThrough:
            if (FollowMotionEnd())
                EndAction();
            break;
        }
    }

    void Final() override
    {
        Em->ResetCollisionList();
        Em023Act::Final();
    }

    // Height is dropped to put the ball at ground level: a boss at (1, 2, 4) facing along z holds
    // it at (1, 0, 7.5).
    Vec3 HoldingPlace() const { return Vec3{Em->Position.x, 0, Em->Position.z} + Em->Forward() * 3.5f; }

    void CreateBall()
    {
        Ball = Spawn<ShlEm023IceBall>(HoldingPlace(), Em->Rotation);
        if (!Ball)
            return;
        // The list is what TakeIceBallChance measures against IceBallNum, so a ball missing here
        // would not count towards the limit.
        Em->iceBallList.push_back(Ball);
        Em->AddIgnoreList(Ball);
    }

    void CarryBall()
    {
        // Turns before the ball is placed, so that its position and rotation follow the heading of
        // this frame.
        TurnToTarget(Em->TargetUnit(), Em023::MoveRotRate);
        if (!Ball)
            return;
        Ball->Position = HoldingPlace();
        Ball->Rotation = Em->Rotation;
    }

    void LaunchBall() const
    {
        // The ball can be broken while it is still being carried, so having one is not enough to
        // launch it.
        if (Ball && !Ball->IsBroken())
            Ball->Launch(Em->TargetUnit() ? (Em->TargetUnitPos() - Em->Position).Normalized() : Em->Forward(),
                         ShlEm023IceBall::EnemyPower);
    }

    Ref<ShlEm023IceBall> Ball;
};

/// Walks to where it will sleep.
class Em023ActMoveToCenter : public Em023Act
{
    void Advance() override
    {
        if (Step == 0 && Em->DashMove(*this, Em->TargetPos, Em023::MoveSpd, Em023::MoveCheckType::DISTANCE, 1))
            Finish();
    }
};

/// One turn of the sleep. `float0` is the range of the strike on waking.
class Em023ActSleep : public Em023Act
{
    void Init() override
    {
        Em023Act::Init();
        Em->SetIsInDown(false);
        Em->SetSituation(Em023Situation::SLEEP);
        Em->PlayIceVfx();
        if (Em->IsAnger)
            Em->OnAngerEnd();
        // Init runs anew for each turn of the sleep, so the range mark is created only if an
        // earlier turn has not left one.
        if (Em->Ice.AttackWhenWakeup && !Em->SleepAttackRangeVfx.VfxAttackRange())
        {
            Em->SleepAttackRangeVfx.InitCircle(Em, {}, true, true);
            Em->SleepAttackRangeVfx.SetRange(ActParam->float0);
        }
    }

    void Advance() override
    {
        // The turn change is started once, in step 0; step 1 then waits until the boss is ready
        // before it counts the turn.
        if (Step == 0)
        {
            Em->ChangeTurnByTime();
            NextStep();
        }
        else if (Step == 1 && Em->IsReady())
        {
            CountTurn();
            Finish();
        }
    }

    // If SleepTurn were 3, counts 1 and 2 would set SLEEP again and 3 would wake the boss. This
    // relies on DecideAsWater having zeroed the count. Waking zeroes it too, since the same field
    // spaces the ice balls.
    void CountTurn() const
    {
        const bool wakes = ++Em->TurnCount % Em023::SleepTurn == 0;
        if (wakes)
        {
            Em->TurnCount = 0;
            Em->ResetSleepHP();
        }
        Em->SetSituation(wakes ? Em023Situation::IDLE : Em023Situation::SLEEP);
    }
};

class Em023ActSleepEnd : public BossMotionAct<Em023>
{
    void OnMotionOver() override
    {
        ContinuousMotionPlaySet();
        // Passes the strike on waking to the state machine, under the same setting that made
        // Em023ActSleep show its range.
        if (Em->Ice.AttackWhenWakeup)
            Fsm->SetParameter("ToAttack", true);
    }
};

// Heals once in step 0, then holds the act for 0.75 seconds before finishing.
class Em023ActRegenerate : public Em023Act
{
    void Advance() override
    {
        if (Step == 0)
        {
            Em->RecoveryHPRatio(Em023::RegenerateRate, true);
            dispTimer = 0.75f;
            // Leaving step 0 is what keeps the healing from repeating in the next frame.
            NextStep();
        }
        else if (Step == 1 && (dispTimer -= DeltaTimeSec) < 0)
        {
            Finish();
        }
    }

    float dispTimer = 0;
};

REFLECT(Em023ActIceSignStart, CharacterActBase);
REFLECT(Em023ActIceSignLoop, CharacterActBase);
REFLECT(Em023ActIceAtk, CharacterActBase);
REFLECT(Em023ActIceBallCreate, CharacterActBase);
REFLECT(Em023ActMoveToCenter, CharacterActBase);
REFLECT(Em023ActSleep, CharacterActBase);
REFLECT(Em023ActSleepEnd, CharacterActBase);
REFLECT(Em023ActRegenerate, CharacterActBase);
