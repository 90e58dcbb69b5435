#include "battle/character/CharacterBase.h"
#include "battle/character/act/ReactionActs.h"
#include "battle/character/motion/MotionCtrl.h"

/// A party member's first act, which marks one that enters the battle fallen.
class PlActInit : public CharacterActBase
{
public:
    void Init() override
    {
        CharacterActBase::Init();
        if (Unit->IsDead)
            Character()->PlayVfx("efp_dead_00");
    }
};
REFLECT(PlActInit, CharacterActBase);

/// Gets a party member back on its feet after a knock-down; nothing can hurt it until it stands.
class PlActGetUp : public ActGetUp
{
};
REFLECT(PlActGetUp, ActGetUp);

/// Closes a party member's reaction, and takes up the footwork again.
class PlActDamageEnd : public ActDamageEnd
{
public:
    void Init() override
    {
        ActDamageEnd::Init();
        if (!Unit->IsDead && !Unit->IsFreeze() && !Character()->IsInDown && Unit->MotionCtrl->AnimatorStateName != "fw")
            Character()->SetMotion("fw");
        Unit->DispPositionInterSpeed = SlowFollowSpeed;
    }

    void Final() override
    {
        ActDamageEnd::Final();
        Unit->DispPositionInterSpeed = FollowSpeed;
    }

private:
    static constexpr float SlowFollowSpeed = 0.1f;
    static constexpr float FollowSpeed = 1;
};
REFLECT(PlActDamageEnd, ActDamageEnd);
