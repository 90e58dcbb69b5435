#pragma once

#include "battle/character/CharacterActBase.h"

/// Plays a spell's three motions, holding the second for `float3` frames.
class EmActSpellBase : public CharacterActBase
{
public:
    void Init() override;
    void Move() override;

protected:
    enum class RNO
    {
        INIT,
        MOVE_S,
        MOVE_L,
        MOVE_E,
        END,
    };

    RNO Rno = RNO::INIT;
    bool IsMotionEnd = false;
    float Timer = 0;
};

/// A spell that ends with its last motion.
class EmActSpell : public EmActSpellBase
{
public:
    void Move() override;
};
