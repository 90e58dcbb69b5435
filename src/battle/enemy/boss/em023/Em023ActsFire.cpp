// The fire lasers: a fan of beams that is aimed a turn ahead, and that an angry boss fires again and again.
#include "battle/enemy/boss/em023/Em023Act.h"
#include "battle/stage/StageCtrl.h"

// Supplies SKILL3 as the attack that follows the walk.
class Em023ActFirelaserMove : public Em023ActTakePosition
{
public:
    Em023ActFirelaserMove() : Em023ActTakePosition(Em023Situation::SKILL3) {}
};

class Em023ActFirelaserSignStart : public BossSignStart<Em023>
{
    void OnFirstStep() override { Em->TempTargetUnitPosition = Em->TargetUnitPos(); }
    void OnMotionOver() override { Em->SetSituation(Em023Situation::IDLE); }
};

class Em023ActFirelaserSignLoop : public BossSignLoop<Em023>
{
    void WhileWaiting() override
    {
        // Marks are laid while there are none, so they are not added again in each waiting frame.
        if (Em->GetVfxTargetNum() == 0)
        {
            for (const float angle : Em->laserRotationList)
                Em->SetlaserVfxTarget(Em->AimRotation() * Quat::Euler(0, angle, 0));
        }
        Em->CheckAngerEnd();
    }
};

// Fires one beam for each angle in laserRotationList, the list the marks were laid from, so {0,
// 90, 180, 270} gives four. A calm boss finishes with the motion; an angry one goes on to Chain.
class Em023ActFirelaserAtk : public Em023Act
{
    enum
    {
        Start,
        WindUp,
        Fired,
        FollowThrough,
        Chain
    };

    void Advance() override
    {
        switch (Step)
        {
        case Start:
            Em->ClearVfxTarget();
            NextStep();
            break;
        case WindUp:
            if (!IsShellDue())
                break;
            for (const float angle : Em->laserRotationList)
                Spawn(Em->Position, Quat::Euler(0, angle, 0) * Em->AimRotation() * Em->Rotation);
            NextStep();
            break;
        case Fired: NextStep(); break;
        case FollowThrough:
            // No NextStep is called here for an angry boss: reaching Chain relies on
            // FollowMotionEnd moving the step on when the motion is over.
            if (FollowMotionEnd() && !Em->IsAnger)
                Finish();
            break;
        case Chain: AimAgain(); break;
        }
    }

    void AimAgain()
    {
        // Asked before the wait for other units, so a busy unit cannot hold the act open after the
        // battle.
        if (!StageCtrl::Instance()->IsBattle)
            return Finish();
        if (IsAnotherUnitBusy())
            return;
        Em->SetTargetUnit(FindLowestLifePlayer());
        if (!Em->IsAnger || !Em->TargetUnit())
            return Finish();
        // Moves past Chain to a step without a case, so the new volley is ordered once and not
        // again in the next frame.
        NextStep();
        Em->SetLaserRotation();
        Em->SetSituation(Em023Situation::SKILL3);
    }
};

// Keeps the inherited Strike, which answers true at the first try, and adds nothing when the
// motion is over.
class Em023ActFireAtkAfterGetup : public Em023ActAtkAfterGetup
{
};

REFLECT(Em023ActFirelaserMove, CharacterActBase);
REFLECT(Em023ActFirelaserSignStart, CharacterActBase);
REFLECT(Em023ActFirelaserSignLoop, CharacterActBase);
REFLECT(Em023ActFirelaserAtk, CharacterActBase);
REFLECT(Em023ActFireAtkAfterGetup, CharacterActBase);
