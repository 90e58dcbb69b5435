// What happens to the crab: its waits between turns, its flinches and knock-downs, the common reactions that also
// drop a volley it was holding, its death and its entrance.
#include "battle/character/act/ReactionActs.h"
#include "battle/character/act/TurnActs.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/enemy/act/boss/BossActDie.h"
#include "battle/enemy/act/boss/BossActShrink.h"
#include "battle/enemy/act/boss/EmActBossFootwork.h"
#include "battle/enemy/boss/em008/Em008Act.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "core/fsm/Fsm.h"

namespace em008_reactions
{
constexpr float HeadBlowGuardFrames = 10;
} // namespace em008_reactions

/// Plays its motion, then the next one, and ends.
class Em008ActDefault : public BossMotionAct<Em008>
{
public:
    std::array<int, 2> rno{};

private:
    void OnMotionOver() override { ContinuousMotionPlaySet(); }
};

/// Ends in its first frame.
class Em008ActWaitBusyEnd : public Em008Act
{
    void Advance() override
    {
        if (Step == 0)
            Finish();
    }
};

/// Stands, or lies down, until its turn is ready. Lying down it takes the tuning's damage rate and loses its volley.
class Em008ActFw : public BossAct<Em008, EmActBossFootwork>
{
public:
    std::array<int, 2> rno{};

private:
    void Init() override
    {
        BossAct::Init();
        rno = {};
        if (Em->Fsm->CurrentState().Name == "down_fw")
        {
            Em->SetDefDamageRate(CharacterBase::DEF_DAMAGE_RATE::CHARACTER, Em->Tuning().DamageRateDown);
            Em->SetIsInDown(true);
            Em->ClearKaniMissile();
        }
        else
        {
            Em->SetDefDamageRate(CharacterBase::DEF_DAMAGE_RATE::CHARACTER, 1);
            if (Em->CollisionManager)
                Em->CollisionManager->PushWeightRate = 1;
            Em->SetIsInDown(false);
        }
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

    void Final() override
    {
        BossAct::Final();
        Em->SetDefDamageRate(CharacterBase::DEF_DAMAGE_RATE::CHARACTER, 1);
    }
};

/// The flinch, with the boss's backward effect.
class Em008ActShrink : public BossMotionAct<Em008, BossActShrink>
{
public:
    std::array<int, 2> rno{};
    VfxHandle Efc;

private:
    void Advance() override
    {
        if (Em->Fsm->CurrentState().Name == "SpAtk2PreShrink")
            Em->InstantFlag |= CharacterBase::CAN_BE_SMASHED;
        BossMotionAct::Advance();
    }

    void OnFirstStep() override
    {
        Efc = VfxSystem::Instance()->Play("efp_bossbackward_00", Em->GetNode());
        if (Efc)
            Efc->SetConstraintTarget(Em->GetNode());
    }

    void Final() override
    {
        BossMotionAct::Final();
        if (Efc)
            std::exchange(Efc, nullptr)->Stop();
    }
};

class Em008ActShrinkDown : public BossShrinkDownAct<Em008>
{
public:
    std::array<int, 2> rno{};
};

/// Knocked over on its head: its volley is lost, and for a moment no smash can move it.
class Em008ActBlowHead : public BossMotionAct<Em008, BossActShrink>
{
public:
    enum class RNO
    {
        INIT,
        MOVE,
    };

    RNO Rno = RNO::INIT;

private:
    void Init() override
    {
        BossMotionAct::Init();
        Rno = RNO::INIT;
        Em->ClearKaniMissile();
    }

    void Advance() override
    {
        if (Em->MotionFrame() < em008_reactions::HeadBlowGuardFrames)
            Em->InstantFlag |= CharacterBase::CANNOT_BE_SMASHED;
        BossMotionAct::Advance();
    }
};

class Em008ActBlowRolling : public BossMotionAct<Em008, BossActShrink>
{
public:
    enum class RNO
    {
        INIT,
        MOVE,
    };

    RNO Rno = RNO::INIT;

private:
    void Init() override
    {
        BossMotionAct::Init();
        Rno = RNO::INIT;
        Em->ClearKaniMissile();
    }
};

/// Stunned in a sign, or knocked back hard: the motion, then its follow-on.
class Em008ActStun : public BossMotionAct<Em008>
{
    void Init() override
    {
        BossMotionAct::Init();
        Em->ClearKaniMissile();
    }

    void OnMotionOver() override { ContinuousMotionPlaySet(); }
};

class Em008ActFreeze : public ActFreeze
{
public:
    Ref<Em008> Em;

private:
    void Init() override
    {
        ActFreeze::Init();
        Em = Unit.As<Em008>();
        if (Em)
            Em->ClearKaniMissile();
    }
};

class Em008ActTrap : public ActTrap
{
public:
    Ref<Em008> Em;

private:
    void Init() override
    {
        ActTrap::Init();
        Em = Unit.As<Em008>();
        Character()->SetIsInDown(true);
        Character()->SetDefDamageRate(CharacterBase::DEF_DAMAGE_RATE::CHARACTER, 1);
    }
};

class Em008ActBigchef : public ActBigchef
{
public:
    Ref<Em008> Em;

private:
    void Init() override
    {
        ActBigchef::Init();
        Em = Unit.As<Em008>();
        Character()->SetIsInDown(false);
        if (Em)
            Em->ClearKaniMissile();
    }
};

class Em008ActGetUp : public ActGetUp
{
};

/// The entrance; a water crab that keeps bubbles blows its first ones as it ends.
class Em008ActBossDemoStart : public ActBossDemoStart
{
public:
    Ref<Em008> Em;

private:
    void Init() override
    {
        ActBossDemoStart::Init();
        Em = Unit.As<Em008>();
    }

    void Final() override
    {
        ActBossDemoStart::Final();
        if (Em && Em->IsWater() && !Em->NoBubble && !Em->IsDead)
            Em->InitBubble();
    }
};

class Em008ActDie : public BossMotionAct<Em008, BossActDie>
{
    void Final() override
    {
        BossMotionAct::Final();
        Em->ClearKaniMissile();
        Em->ClearBubbleList();
    }
};

class Em008ActDieEnd : public BossActDieEnd
{
};

REFLECT(Em008ActDefault, CharacterActBase);
REFLECT(Em008ActWaitBusyEnd, CharacterActBase);
REFLECT(Em008ActFw, EmActBossFootwork);
REFLECT(Em008ActShrink, BossActShrink);
REFLECT(Em008ActShrinkDown, BossActShrink);
REFLECT(Em008ActBlowHead, BossActShrink);
REFLECT(Em008ActBlowRolling, BossActShrink);
REFLECT(Em008ActStun, CharacterActBase);
REFLECT(Em008ActFreeze, ActFreeze);
REFLECT(Em008ActTrap, ActTrap);
REFLECT(Em008ActBigchef, ActBigchef);
REFLECT(Em008ActGetUp, ActGetUp);
REFLECT(Em008ActBossDemoStart, ActBossDemoStart);
REFLECT(Em008ActDie, BossActDie);
REFLECT(Em008ActDieEnd, BossActDieEnd);
