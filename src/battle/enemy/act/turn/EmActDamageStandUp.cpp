/*
 * Slows how the displayed position follows the real one while the enemy stands up, from Init until
 * Final.
 */
#include "battle/character/CharacterActBase.h"
#include "battle/enemy/act/turn/EmActFootworkBase.h"
#include "battle/framework/UnitBase.h"

/// Gets back on its feet, moved only gently by pushes.
class EmActDamageStandUp : public CharacterActBase
{
public:
    void Init() override
    {
        CharacterActBase::Init();
        Unit->DispPositionInterSpeed = EmActFootworkBase::IdleFollowSpeed;
    }

    void Final() override
    {
        CharacterActBase::Final();
        // Without this reset the slow speed would outlast the act.
        Unit->DispPositionInterSpeed = UnitBase::DispPositionInterSpeedReset;
    }
};

REFLECT(EmActDamageStandUp, CharacterActBase);
