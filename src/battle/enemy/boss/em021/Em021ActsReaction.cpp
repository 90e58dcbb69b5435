// What happens to the summoner: its waits, its reactions to hits, in which a blow that knocks it about makes it drop
// the skeleton in its hand, and its death.
#include "battle/character/act/ReactionActs.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/enemy/act/boss/BossActDie.h"
#include "battle/enemy/act/boss/BossActShrink.h"
#include "battle/enemy/act/boss/EmActBossFootwork.h"
#include "battle/enemy/boss/em021/Em021Act.h"
#include "core/fsm/Fsm.h"

namespace em021_reaction
{
void DropHeld(Em021& boss)
{
    if (boss.IsGrabing && boss.TargetZako)
        boss.DropZako();
}
} // namespace em021_reaction

/// Plays its motion, then the next one, and ends: its entrance and the short steps of its flow.
class Em021ActDefault : public BossMotionAct<Em021>
{
    void OnMotionOver() override { ContinuousMotionPlaySet(); }
};

class Em021ActFw : public BossAct<Em021, EmActBossFootwork>
{
public:
    std::array<int, 2> rno{};

private:
    void Init() override
    {
        BossAct::Init();
        rno = {};
        Em->SetIsInDown(Em->Fsm->CurrentState().Name == "down_fw");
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

class Em021ActShrink : public BossMotionAct<Em021, BossActShrink>
{
public:
    std::array<int, 2> rno{};
};

class Em021ActShrinkDown : public BossShrinkDownAct<Em021>
{
public:
    std::array<int, 2> rno{};
};

/// Knocked about: what it held falls from its hand as the blow ends.
class Em021ActBlowHead : public BossMotionAct<Em021, BossActShrink>
{
public:
    std::array<int, 2> rno{};

private:
    void Advance() override
    {
        Em->CheckAngerEnd();
        BossMotionAct::Advance();
    }

    void Final() override
    {
        BossMotionAct::Final();
        if (Em)
            em021_reaction::DropHeld(*Em);
    }
};

/// The landing of a roll; it too lets go of what it held.
class Em021ActBlowRollEnd : public BossMotionAct<Em021, ActBlownEnd>
{
public:
    std::array<int, 2> rno{};

private:
    void Advance() override
    {
        Em->CheckAngerEnd();
        BossMotionAct::Advance();
    }

    void Final() override
    {
        BossMotionAct::Final();
        if (Em)
            em021_reaction::DropHeld(*Em);
    }
};

/// Stunned, or knocked back hard: the motion, then its follow-on.
class Em021ActStun : public BossMotionAct<Em021>
{
public:
    std::array<int, 2> rno{};

private:
    void OnMotionOver() override { ContinuousMotionPlaySet(); }
};

/// Clears what the hit left behind, and ends in its second frame.
class Em021ActDamageEnd : public ActDamageEnd
{
};

class Em021ActBlown : public ActBlown
{
};

class Em021ActFreeze : public ActFreeze
{
};

class Em021ActTrap : public ActTrap
{
public:
    Ref<Em021> Em;

private:
    void Init() override
    {
        ActTrap::Init();
        Em = Unit.As<Em021>();
        Character()->SetIsInDown(true);
    }
};

class Em021ActBigchef : public ActBigchef
{
public:
    Ref<Em021> Em;

private:
    void Init() override
    {
        ActBigchef::Init();
        Em = Unit.As<Em021>();
        Character()->SetIsInDown(false);
    }
};

class Em021ActGetUp : public ActGetUp
{
};

class Em021ActDie : public BossMotionAct<Em021, BossActDie>
{
public:
    std::array<int, 2> rno{};
    float timer = 50;

private:
    void Init() override
    {
        BossMotionAct::Init();
        timer = 50;
        Em->StopSwordVfx();
    }
};

class Em021ActDieEnd : public BossActDieEnd
{
};

REFLECT(Em021ActDefault, CharacterActBase);
REFLECT(Em021ActFw, EmActBossFootwork);
REFLECT(Em021ActShrink, BossActShrink);
REFLECT(Em021ActShrinkDown, BossActShrink);
REFLECT(Em021ActBlowHead, BossActShrink);
REFLECT(Em021ActBlowRollEnd, ActBlownEnd);
REFLECT(Em021ActStun, CharacterActBase);
REFLECT(Em021ActDamageEnd, ActDamageEnd);
REFLECT(Em021ActBlown, ActBlown);
REFLECT(Em021ActFreeze, ActFreeze);
REFLECT(Em021ActTrap, ActTrap);
REFLECT(Em021ActBigchef, ActBigchef);
REFLECT(Em021ActGetUp, ActGetUp);
REFLECT(Em021ActDie, BossActDie);
REFLECT(Em021ActDieEnd, BossActDieEnd);
