/*
 * Steps through the start, hold and end motions of a spell, with the hold timed in frames and the
 * other two ended by the motion itself. The base only reports the end through IsMotionEnd; the
 * derived act turns that into the end of the action.
 */
#include "battle/enemy/act/attack/EmActSpell.h"

#include "battle/character/CharacterBase.h"

void EmActSpellBase::Init()
{
    CharacterActBase::Init();
    Rno = RNO::INIT;
    IsMotionEnd = false;
    // The hold is at least one frame, even if float3 is zero or negative.
    Timer = std::max(ActParam->float3, 1.0f);
}

void EmActSpellBase::Move()
{
    CharacterActBase::Move();
    switch (Rno)
    {
    case RNO::INIT: Rno = RNO::MOVE_S; break;
    case RNO::MOVE_S:
        if (Character()->IsMotionEnd())
        {
            PlayMotionSlot(ActParam->Motion1);
            Rno = RNO::MOVE_L;
        }
        break;
    case RNO::MOVE_L:
        Timer -= DeltaTime60;
        if (Timer <= 0)
        {
            PlayMotionSlot(ActParam->Motion2);
            Rno = RNO::MOVE_E;
        }
        break;
    case RNO::MOVE_E:
        IsMotionEnd = Character()->IsMotionEnd();
        if (IsMotionEnd)
            Rno = RNO::END;
        break;
    case RNO::END: break;
    }
}

void EmActSpell::Move()
{
    // The base goes first, so that the action ends in the same frame as the motion.
    EmActSpellBase::Move();
    if (IsMotionEnd)
        EndAction();
}

REFLECT(EmActSpellBase, CharacterActBase);
REFLECT(EmActSpell, EmActSpellBase);
