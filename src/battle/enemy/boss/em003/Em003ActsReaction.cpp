// What happens to the wyvern: its waits on the ground and in the air, its reactions to hits and its death.
#include "battle/character/act/ReactionActs.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/enemy/act/boss/BossActDie.h"
#include "battle/enemy/act/boss/BossActShrink.h"
#include "battle/enemy/act/boss/EmActBossFootwork.h"
#include "battle/enemy/boss/em003/Em003Act.h"
#include "core/fsm/Fsm.h"

/// Plays its motion, then the next one, and ends: its entrance and the short steps of its flow.
class Em003ActDefault : public BossMotionAct<Em003>
{
    void OnMotionOver() override { ContinuousMotionPlaySet(); }
};

/// Its wait between turns, whose state tells whether it hovers, lies down or stands; a breath's warning left over from
/// before a blow goes.
class Em003ActFw : public BossAct<Em003, EmActBossFootwork>
{
public:
    std::array<int, 2> rno{};

private:
    void Init() override
    {
        BossAct::Init();
        rno = {};
        const std::string& state = Em->Fsm->CurrentState().Name;
        Em->SetFlying(state == "fw_fly");
        Em->SetIsInDown(state == "down_fw");
        Em->StopBreathSignVfx();
    }

    void Advance() override
    {
        Em->CheckAngerEnd();
        if (rno[0] == 0)
        {
            Em->DamageCtrl->Reset();
            rno[0] = 1;
        }
        else if (rno[0] == 1 && Em->IsReady())
        {
            rno[0] = 2;
            EndAction();
        }
    }
};

class Em003ActShrink : public BossMotionAct<Em003, BossActShrink>
{
public:
    std::array<int, 2> rno{};
};

class Em003ActShrinkDown : public BossShrinkDownAct<Em003>
{
public:
    std::array<int, 2> rno{};
};

class Em003ActBlowHead : public BossMotionAct<Em003, BossActShrink>
{
public:
    std::array<int, 2> rno{};

private:
    void Advance() override
    {
        Em->CheckAngerEnd();
        BossMotionAct::Advance();
    }
};

/// Stunned, or knocked back hard: the motion, then its follow-on.
class Em003ActStun : public BossMotionAct<Em003>
{
public:
    std::array<int, 2> rno{};

private:
    void OnMotionOver() override { ContinuousMotionPlaySet(); }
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

class Em003ActTrap : public ActTrap
{
public:
    Ref<Em003> Em;

private:
    void Init() override
    {
        ActTrap::Init();
        Em = Unit.As<Em003>();
        Character()->SetIsInDown(true);
    }
};

class Em003ActBigchef : public ActBigchef
{
public:
    Ref<Em003> Em;

private:
    void Init() override
    {
        ActBigchef::Init();
        Em = Unit.As<Em003>();
        Character()->SetIsInDown(false);
    }
};

class Em003ActGetUp : public ActGetUp
{
};

class Em003ActDie : public BossMotionAct<Em003, BossActDie>
{
public:
    std::array<int, 2> rno{};
    float timer = 50;

private:
    void Init() override
    {
        BossMotionAct::Init();
        timer = 50;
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
