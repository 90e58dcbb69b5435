/*
 * Turns fully to the target on the first Move and ends the action once the motion is over.
 */
#include "battle/character/CharacterActBase.h"
#include "battle/character/CharacterBase.h"

/// Faces the target at once, and ends with its motion.
class EmActEmSmash : public CharacterActBase
{
public:
    void Init() override
    {
        CharacterActBase::Init();
        _HasTurned = false;
    }

    void Move() override
    {
        CharacterActBase::Move();
        // The motion's end is only looked at from the second Move on, so the turn is made even for
        // a very short motion.
        if (!std::exchange(_HasTurned, true))
            TurnToTarget(Unit->TargetUnit(), /*lerpRate=*/1);
        else if (Character()->IsMotionEnd())
            EndAction();
    }

private:
    bool _HasTurned = false;
};

REFLECT(EmActEmSmash, CharacterActBase);
