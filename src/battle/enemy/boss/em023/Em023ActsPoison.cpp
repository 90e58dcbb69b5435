// The wood boss's poison burst and poison dash.
#include "battle/character/PlayerBase.h"
#include "battle/enemy/boss/em023/Em023Act.h"

namespace em023_acts_poison
{
// Three calls a third of a turn apart spread the pools evenly around the body. The burst and the
// attack on getting up share this.
void SurroundWithPools(Em023& boss)
{
    for (const float angle : {0.0f, 120.0f, 240.0f})
        boss.SetPoisonPool(Em023::BodySize, angle);
}
} // namespace em023_acts_poison

class Em023ActPoisonSignStart : public BossSignStart<Em023>
{
};

class Em023ActPoisonSignLoop : public BossSignLoop<Em023>
{
    void Init() override
    {
        constexpr float Range = 4.5f;
        BossSignLoop::Init();
        Em->SetVfxTargetCircle(Range);
    }

    void WhileWaiting() override { Em->CheckAngerEnd(); }
};

class Em023ActPoisonAtk : public BossMotionAct<Em023>
{
    void OnFirstStep() override { Em->ClearVfxTarget(); }

    void OnMotionOver() override
    {
        em023_acts_poison::SurroundWithPools(*Em);
        ContinuousMotionPlaySet();
        Em->ClearVfxTarget();
        // A calm boss stops after the burst. An angry one looks for a poisoned player and goes on
        // to SKILL4 only if it finds one; otherwise its target is left empty and its situation
        // unchanged.
        if (!Em->IsAnger)
            return;
        Em->SetTargetUnit(Em->FindPoisonPlayer());
        if (Em->TargetUnit())
            Em->SetSituation(Em023Situation::SKILL4);
    }
};

class Em023ActPoisonAtkAfterGetup : public Em023ActAtkAfterGetup
{
    void OnMotionOver() override { em023_acts_poison::SurroundWithPools(*Em); }
};

/// Runs as far from the target as it can, trailing poison, and turns round for a charge.
class Em023ActPoisonDashMove : public Em023Act
{
    using enum Em023::MoveCheckType;
    enum
    {
        Start,
        RunAway,
        TurnBack,
        Pause,
        SecondPause,
        Aim
    };

    void Init() override
    {
        Em023Act::Init();
        // The charge uses the same two fields but derives the time from the distance, so both have
        // to be set anew here.
        Em->poisonTime = 0.7f;
        Em->poisonTimer = 0;
    }

    void Advance() override
    {
        switch (Step)
        {
        case Start:
            if (!Em->TargetUnit())
                EndAction();
            // Fixed once, so the boss keeps to its corner even if the target moves meanwhile.
            Goal = FarthestPoint(Em->TargetUnitPos());
            NextStep();
            break;
        case RunAway:
            NextStepIf(Em->DashMove(*this, Goal, Em023::MoveSpd, DISTANCE, 3.5f));
            Em->TrailPoison(true);
            break;
        case TurnBack: NextStepIf(FaceTarget()); break;
        // Two steps that do nothing but pass a frame each between turning round and aiming.
        case Pause:
        case SecondPause: NextStep(); break;
        case Aim:
            // Faces the target a second time, as it may have moved since TurnBack.
            if (!FaceTarget())
                break;
            Em->SetIsInDown(false);
            // Hands over to the charge, which is why the boss must be facing its target by now.
            Em->SetSituation(Em023Situation::MOVE);
            Em->SetPoisonPool();
            Finish();
            break;
        }
    }

    // Stops the trail and turns on the spot; answers true once the rotation check is met, which
    // may take several frames.
    bool FaceTarget()
    {
        Em->TrailPoison(false);
        return Em->DashMove(*this, Em->TargetUnitPos(), Em023::MoveSpd, ROTATION);
    }

    /// Of the arena's outline that is always a corner; the north and the west win ties.
    static Vec3 FarthestPoint(Vec3 from)
    {
        const Vec2 half = Em023::ArenaSize() / 2;
        // Taking the opposite side on each axis separately gives the greatest distance on both. In
        // an arena of 20 by 10, a target at (3, 0, -2) sends the boss to (-10, 0, 5).
        return {from.x < 0 ? half.x : -half.x, 0, from.z > 0 ? -half.y : half.y};
    }

    Vec3 Goal;
};

REFLECT(Em023ActPoisonSignStart, CharacterActBase);
REFLECT(Em023ActPoisonSignLoop, CharacterActBase);
REFLECT(Em023ActPoisonAtk, CharacterActBase);
REFLECT(Em023ActPoisonAtkAfterGetup, CharacterActBase);
REFLECT(Em023ActPoisonDashMove, CharacterActBase);
