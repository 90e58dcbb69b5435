/*
 * Lets the motion the enemy arrives with run out, then switches once to the lying motion.
 */
#include "battle/character/CharacterBase.h"
#include "battle/enemy/act/turn/EmActFootworkBase.h"

/// The idle of an enemy that lies on the ground.
class EmActDownFootwork : public EmActFootworkBase
{
public:
    void Init() override
    {
        EmActFootworkBase::Init();
        // Drops a pending fire reaction, which EmActFootwork would otherwise play on its next
        // Init.
        Character()->ToDmFire = false;
        _IsLying = false;
    }

    void Move() override
    {
        EmActFootworkBase::Move();
        if (_IsLying || !CheckMotionEnd())
            return;
        PlayAtOwnPace("down_fw");
        _IsLying = true;
    }

private:
    bool _IsLying = false;
};

REFLECT(EmActDownFootwork, EmActFootworkBase);
