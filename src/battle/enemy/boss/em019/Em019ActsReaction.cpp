// What happens to the spider, and its wait between turns, in which it dodges like in its signs.
#include "battle/enemy/boss/BossReactionActs.h"
#include "battle/enemy/boss/em019/Em019Act.h"
#include "core/fsm/Fsm.h"

/// Plays its motion, then the next one, and ends: its entrance and the short steps of its flow.
class Em019ActDefault : public BossFollowMotionAct<Em019>
{
};

class Em019ActFw : public BossFootworkAct<Em019>
{
    void Init() override
    {
        BossFootworkAct::Init();
        Em->SetIsInDown(Em->Fsm->CurrentState().Name == "down_fw");
        Em->StopSignVfx();
        Em->SetEyeVfx();
    }

    bool OnPreHitDamage(HitInfo& mine, HitInfo& other) override
    {
        BossFootworkAct::OnPreHitDamage(mine, other);
        return !Em->CheckAvoid(mine, other);
    }

    bool OnPreHitDebuff(HitInfo& mine, HitInfo& other) override
    {
        BossFootworkAct::OnPreHitDebuff(mine, other);
        return !Em->CheckAvoid(mine, other);
    }
};

class Em019ActShrink : public BossShrinkAct<Em019>
{
};

class Em019ActShrinkDown : public BossShrinkDownAct<Em019>
{
public:
    std::array<int, 2> rno{};
};

class Em019ActBlowHead : public BossBlowHeadAct<Em019>
{
};

/// Stunned in a sign, or knocked back hard: the motion, then its follow-on.
class Em019ActStun : public BossFollowMotionAct<Em019>
{
public:
    std::array<int, 2> rno{};
};

class Em019ActBlown : public ActBlown
{
};

class Em019ActFreeze : public ActFreeze
{
};

class Em019ActTrap : public BossTrapAct<Em019>
{
};

class Em019ActBigchef : public BossBigchefAct<Em019>
{
};

class Em019ActGetUp : public ActGetUp
{
};

class Em019ActDie : public BossDieAct<Em019>
{
    void Init() override
    {
        BossDieAct::Init();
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
