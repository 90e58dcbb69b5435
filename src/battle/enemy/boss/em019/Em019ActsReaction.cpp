// What happens to the spider, and its wait between turns, in which it dodges like in its signs.
#include "battle/character/act/ReactionActs.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/enemy/act/boss/BossActDie.h"
#include "battle/enemy/act/boss/BossActShrink.h"
#include "battle/enemy/act/boss/EmActBossFootwork.h"
#include "battle/enemy/boss/em019/Em019Act.h"
#include "core/fsm/Fsm.h"

/// Plays its motion, then the next one, and ends: its entrance and the short steps of its flow.
class Em019ActDefault : public BossMotionAct<Em019>
{
    void OnMotionOver() override { ContinuousMotionPlaySet(); }
};

class Em019ActFw : public BossAct<Em019, EmActBossFootwork>
{
public:
    std::array<int, 2> rno{};

private:
    void Init() override
    {
        BossAct::Init();
        rno = {};
        Em->SetIsInDown(Em->Fsm->CurrentState().Name == "down_fw");
        Em->StopSignVfx();
        Em->SetEyeVfx();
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

    bool OnPreHitDamage(HitInfo& mine, HitInfo& other) override
    {
        BossAct::OnPreHitDamage(mine, other);
        return !Em->CheckAvoid(mine, other);
    }

    bool OnPreHitDebuff(HitInfo& mine, HitInfo& other) override
    {
        BossAct::OnPreHitDebuff(mine, other);
        return !Em->CheckAvoid(mine, other);
    }
};

class Em019ActShrink : public BossMotionAct<Em019, BossActShrink>
{
public:
    std::array<int, 2> rno{};
};

class Em019ActShrinkDown : public BossShrinkDownAct<Em019>
{
public:
    std::array<int, 2> rno{};
};

class Em019ActBlowHead : public BossMotionAct<Em019, BossActShrink>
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

/// Stunned in a sign, or knocked back hard: the motion, then its follow-on.
class Em019ActStun : public BossMotionAct<Em019>
{
public:
    std::array<int, 2> rno{};

private:
    void OnMotionOver() override { ContinuousMotionPlaySet(); }
};

class Em019ActBlown : public ActBlown
{
};

class Em019ActFreeze : public ActFreeze
{
};

class Em019ActTrap : public ActTrap
{
public:
    Ref<Em019> Em;

private:
    void Init() override
    {
        ActTrap::Init();
        Em = Unit.As<Em019>();
        Character()->SetIsInDown(true);
    }
};

class Em019ActBigchef : public ActBigchef
{
public:
    Ref<Em019> Em;

private:
    void Init() override
    {
        ActBigchef::Init();
        Em = Unit.As<Em019>();
        Character()->SetIsInDown(false);
    }
};

class Em019ActGetUp : public ActGetUp
{
};

class Em019ActDie : public BossMotionAct<Em019, BossActDie>
{
public:
    std::array<int, 2> rno{};
    float timer = 50;

private:
    void Init() override
    {
        BossMotionAct::Init();
        timer = 50;
        Em->StopEyeVfx();
        Em->StopSignVfx();
    }
};

class Em019ActDieEnd : public BossActDieEnd
{
};

REFLECT(Em019ActDefault, CharacterActBase);
REFLECT(Em019ActFw, EmActBossFootwork);
REFLECT(Em019ActShrink, BossActShrink);
REFLECT(Em019ActShrinkDown, BossActShrink);
REFLECT(Em019ActBlowHead, BossActShrink);
REFLECT(Em019ActStun, CharacterActBase);
REFLECT(Em019ActBlown, ActBlown);
REFLECT(Em019ActFreeze, ActFreeze);
REFLECT(Em019ActTrap, ActTrap);
REFLECT(Em019ActBigchef, ActBigchef);
REFLECT(Em019ActGetUp, ActGetUp);
REFLECT(Em019ActDie, BossActDie);
REFLECT(Em019ActDieEnd, BossActDieEnd);
