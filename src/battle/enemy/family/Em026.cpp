/*
 * Runs a bat that strikes by stepping in or, at 30% HP or less and with a target, darts onto it
 * and back along a path worked out from the motion frame.
 */
#include "battle/character/motion/MotionCtrl.h"
#include "battle/enemy/act/attack/EmActStepInStrike.h"
#include "battle/enemy/act/think/EmActDecision.h"
#include "battle/enemy/framework/OrdinaryEnemy.h"

/// The bat, which drinks its target's life when its own runs low.
class Em026 : public OrdinaryEnemy
{
};

class Em026ActMoveAttack : public EmActUntypedStepInStrike
{
};

class Em026ActThinkLifesteal : public EmActDecision
{
    void Decide() override { EndOrAbort(HpRatio() <= 0.3f && Unit->TargetUnit()); }
};

/// Darts onto the target, stays for the body of the motion, and glides back.
class Em026ActLifesteal : public CharacterActBase
{
    void Init() override
    {
        CharacterActBase::Init();
        Start = Unit->Position;
        // Fixed at the start, so the bat does not follow a target that moves; without one it stays
        // put.
        Goal = Unit->TargetUnit() ? Unit->TargetUnitPos() : Start;
    }

    void Move() override
    {
        constexpr float DartFrames = 10;
        CharacterActBase::Move();
        const float frame = Character()->MotionFrame();
        const float framesLeft = Unit->MotionCtrl->MotionLength - frame;
        // Rises over the first 10 frames and falls over the last 10. At frame 5, t is 0.5 and the
        // squared rest 0.25, so three quarters of the way is done. A motion under 20 frames turns
        // back short of the goal.
        const float t = std::clamp(std::min(frame, framesLeft) / DartFrames, 0.0f, 1.0f);
        Unit->Position = engine::Lerp(Goal, Start, (1 - t) * (1 - t));
        Unit->Position.y = 0;
        if (framesLeft <= 0 || Character()->IsMotionEnd())
            EndAction();
    }

    Vec3 Start;
    Vec3 Goal;
};

REFLECT(Em026, OrdinaryEnemy);
REFLECT(Em026ActMoveAttack, EmActUntypedStepInStrike);
REFLECT(Em026ActThinkLifesteal, ActThink);
REFLECT(Em026ActLifesteal, CharacterActBase);
