// The shield breaking under the blows it has guarded, and the knight fetching it back.
#include "battle/enemy/act/boss/BossActShrink.h"
#include "battle/enemy/boss/em007/Em007Act.h"
#include "battle/enemy/boss/em007/Em007Moves.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/enemy/em007/ShlEm007BrokenShield.h"

/// The flinch in which the shield breaks and flies off to the far side of the arena.
class Em007ActShieldBreak : public BossAct<Em007, BossActShrink>
{
    void Init() override
    {
        BossAct::Init();
        // Under the light rules the break also moves the thunder points. That happens on entry,
        // before the first Advance.
        if (Em->IsLightRules())
            Em->ChangeThunderPoint(Em007PointType::SHIELD_BREAK);
    }

    void Advance() override
    {
        if (Step == 0)
        {
            VfxSystem::Instance()->Play("efp_bossbackward_00", Em->GetNode());
            // Step 0 runs once, so one break takes the shield, raises the break count and puts out
            // the dropped shield a single time. With an empty Shl list no dropped shield appears,
            // and the flinch still plays to its end.
            Em->DestroyShield();
            Em->RaiseShieldBreakNum();
            if (!ActParam->Shl.empty())
                Em->SetBrokenShieldShl(Em007::DropType::MOVE);
            NextStep();
        }
        else if (Step == 1 && FollowMotionEnd())
        {
            EndAction();
        }
    }
};

/// Runs to the dropped shield, and gives up after a while.
class Em007ActPickupDash : public Em007Act
{
    static constexpr float Reach = 2;

    void Init() override
    {
        Em007Act::Init();
        speed = Em->IsAnger ? Em007::angerspeed : Em007::movespeed;
    }

    void Advance() override
    {
        // Fetched anew each frame, since the dropped shield can vanish during the run. The null
        // test below stands before the distance test for that reason, and a vanished shield ends
        // the run as an arrival does.
        const Ref<ShlEm007BrokenShield> shield = Em->brokenShieldShl;
        if (Step == 0)
        {
            Em->ActTimer = 0;
            NextStep();
        }
        else if (Step == 1)
        {
            Em->ActTimer += DeltaTimeSec;
            if (!shield || engine::Distance(Em->Position, shield->Position) <= Reach)
            {
                Em->SetIsInDown(false);
                Finish();
            }
            else if (Em->ActTimer > Em->MoveTimeOut)
            {
                Em->SetIsInDown(false);
                // Giving up puts the knight back to IDLE, which an arrival does not do; the two
                // endings differ in this alone.
                Em->SetSituation(Em007Situation::IDLE, true);
                Finish();
            }
            else
            {
                TurnToTarget(shield->Position, Em007::MoveRotRate * 1.5f);
                em007_moves::Step(*Em, speed * DeltaTimeSec);
            }
        }
    }

    float speed = 0;
};

/// Takes the shield up, and turns to throw it at the farthest player.
class Em007ActPickup : public Em007Act
{
    static constexpr float TakeFrame = 20;

    void Advance() override
    {
        if (Step == 0)
        {
            Em->ActTimer = 0;
            NextStep();
        }
        else if (Step == 1)
        {
            // Here ActTimer counts frames, while the dash before it counts seconds in the same
            // field. Each act therefore sets it to zero in Step 0.
            Em->ActTimer += DeltaTime60;
            if (Em->ActTimer >= TakeFrame)
            {
                // The dropped shield may already be gone. The knight gets its shield back either
                // way.
                if (Em->brokenShieldShl)
                    Em->brokenShieldShl->Disable();
                Em->SetShield();
                NextStep();
            }
        }
        else if (Step == 2 && Em->IsMotionEnd())
        {
            // The target is chosen before SKILL2 is set and the act finishes, because
            // Em007ActSp02Rotate and Em007ActSp02SignStart read TargetUnit as soon as they start.
            Em->SetTargetUnit(FindFarthestPlayer());
            Em->SetSituation(Em007Situation::SKILL2, true);
            Finish();
        }
    }
};

REFLECT(Em007ActShieldBreak, BossActShrink);
REFLECT(Em007ActPickupDash, CharacterActBase);
REFLECT(Em007ActPickup, CharacterActBase);
