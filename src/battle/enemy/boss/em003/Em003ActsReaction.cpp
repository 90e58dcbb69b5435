// What happens to the wyvern: its waits on the ground and in the air, its reactions to hits and its death.
#include "battle/collision/shape/CollisionManager.h"
#include "battle/enemy/boss/BossReactionActs.h"
#include "battle/enemy/boss/em003/Em003Act.h"
#include "core/fsm/Fsm.h"

/// Plays its motion, then the next one, and ends: its entrance and the short steps of its flow.
class Em003ActDefault : public BossFollowMotionAct<Em003>
{
};

/// Its wait between turns, whose state tells whether it hovers, lies down or stands; a breath's warning left over from
/// before a blow goes.
class Em003ActFw : public BossFootworkAct<Em003>
{
    void Init() override
    {
        BossFootworkAct::Init();
        const std::string& state = Em->Fsm->CurrentState().Name;
        Em->SetFlying(state == "fw_fly");
        Em->SetIsInDown(state == "down_fw");
        Em->StopBreathSignVfx();
    }
};

class Em003ActShrink : public BossShrinkAct<Em003>
{
};

class Em003ActShrinkDown : public BossShrinkDownAct<Em003>
{
public:
    std::array<int, 2> rno{};
};

class Em003ActBlowHead : public BossBlowHeadAct<Em003>
{
};

/// Stunned, or knocked back hard: the motion, then its follow-on.
class Em003ActStun : public BossFollowMotionAct<Em003>
{
public:
    std::array<int, 2> rno{};
};

/// Clears what the hit left behind, and ends in its second frame.
class Em003ActDamageEnd : public ActDamageEnd
{
};

class Em003ActBlown : public ActBlown
{
};

class Em003ActFreeze : public ActFreeze
{
};

class Em003ActTrap : public BossTrapAct<Em003>
{
};

class Em003ActBigchef : public BossBigchefAct<Em003>
{
};

class Em003ActGetUp : public ActGetUp
{
};

class Em003ActDie : public BossDieAct<Em003>
{
    void Init() override
    {
        BossDieAct::Init();
        Em->StopBreathSignVfx();
    }
};

class Em003ActDieEnd : public BossActDieEnd
{
};

REFLECT(Em003ActDefault, CharacterActBase);
REFLECT(Em003ActFw, EmActBossFootwork);
REFLECT(Em003ActShrink, BossActShrink);
REFLECT(Em003ActShrinkDown, BossActShrink);
REFLECT(Em003ActBlowHead, BossActShrink);
REFLECT(Em003ActStun, CharacterActBase);
REFLECT(Em003ActDamageEnd, ActDamageEnd);
REFLECT(Em003ActBlown, ActBlown);
REFLECT(Em003ActFreeze, ActFreeze);
REFLECT(Em003ActTrap, ActTrap);
REFLECT(Em003ActBigchef, ActBigchef);
REFLECT(Em003ActGetUp, ActGetUp);
REFLECT(Em003ActDie, BossActDie);
REFLECT(Em003ActDieEnd, BossActDieEnd);
