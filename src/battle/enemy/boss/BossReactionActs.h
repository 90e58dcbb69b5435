#pragma once

#include <array>
#include <string>

#include "battle/character/act/ReactionActs.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/enemy/act/boss/BossActDie.h"
#include "battle/enemy/act/boss/BossActShrink.h"
#include "battle/enemy/act/boss/EmActBossFootwork.h"
#include "battle/enemy/boss/BossAct.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"

/// Plays its motion, then the next one, and ends: an entrance, a short step of a flow, a stun.
template <class Boss, class Base = CharacterActBase>
class BossFollowMotionAct : public BossMotionAct<Boss, Base>
{
protected:
    void OnMotionOver() override { this->ContinuousMotionPlaySet(); }
};

/// The wait between turns: an anger may run out, the last turn's damage is forgotten, and it ends once the boss's
/// next turn has come. Each family sets its own stance on entering.
template <class Boss>
class BossFootworkAct : public BossAct<Boss, EmActBossFootwork>
{
public:
    std::array<int, 2> rno{};

protected:
    void Init() override
    {
        BossAct<Boss, EmActBossFootwork>::Init();
        rno = {};
    }

    void Advance() override
    {
        this->Em->CheckAngerEnd();
        if (rno[0] == 0)
        {
            this->Em->DamageCtrl->Reset();
            rno[0] = 1;
        }
        else if (rno[0] == 1 && this->Em->IsReady())
        {
            rno[0] = 2;
            this->EndAction();
        }
    }
};

/// A flinch that lasts its motion.
template <class Boss>
class BossShrinkAct : public BossMotionAct<Boss, BossActShrink>
{
public:
    std::array<int, 2> rno{};
};

/// A blow to the head, or another that knocks it about for the length of its motion; an anger may run out meanwhile.
template <class Boss, class Base = BossActShrink>
class BossBlowHeadAct : public BossMotionAct<Boss, Base>
{
public:
    std::array<int, 2> rno{};

protected:
    void Advance() override
    {
        this->Em->CheckAngerEnd();
        BossMotionAct<Boss, Base>::Advance();
    }
};

/// Caught in a trap: it lies down while held.
template <class Boss>
class BossTrapAct : public BossAct<Boss, ActTrap>
{
protected:
    void Init() override
    {
        BossAct<Boss, ActTrap>::Init();
        this->Character()->SetIsInDown(true);
    }
};

/// Grown huge: it stands, whatever it was doing before.
template <class Boss>
class BossBigchefAct : public BossAct<Boss, ActBigchef>
{
protected:
    void Init() override
    {
        BossAct<Boss, ActBigchef>::Init();
        this->Character()->SetIsInDown(false);
    }
};

/// Its death: the motion, and then the end of the act.
template <class Boss>
class BossDieAct : public BossMotionAct<Boss, BossActDie>
{
public:
    std::array<int, 2> rno{};
    float timer = 50;

protected:
    void Init() override
    {
        BossMotionAct<Boss, BossActDie>::Init();
        timer = 50;
    }
};

/// The wait between turns of a boss that keeps its head on its target while it stands.
template <class Boss>
class BossWatchfulFootworkAct : public BossAct<Boss, EmActBossFootwork>
{
protected:
    /// An anger may run out while it waits.
    virtual void EndAngerIfDue() { this->Em->CheckAngerEnd(); }

    void Advance() override
    {
        EndAngerIfDue();
        if (this->Step == 0)
        {
            this->Em->DamageCtrl->Reset();
            this->NextStep();
        }
        else if (this->Step == 1)
        {
            this->Em->UseNeckCtrl = true;
            if (this->Em->IsReady())
                this->Finish();
        }
    }
};

/// A flinch with the dust of its stagger about it, lasting its motion.
template <class Boss>
class BossStaggerShrinkAct : public BossAct<Boss, BossActShrink>
{
protected:
    /// Each frame of the flinch before its motion is checked for its end.
    virtual void WhileFlinching() {}

    void Advance() override
    {
        if (this->Step == 0)
        {
            backWardVfx = VfxSystem::Instance()->Play(backWordVfxName, this->Em->GetNode());
            if (backWardVfx)
                backWardVfx->SetConstraintTarget(this->Em->GetNode());
            this->NextStep();
            return;
        }
        if (this->Step != 1)
            return;
        WhileFlinching();
        if (this->Em->IsMotionEnd())
            this->Finish();
    }

    std::string backWordVfxName = "efp_bossbackward_00";
    VfxHandle backWardVfx;
};

/// A flinch that lays it down, turned on the player it targets; it may be smashed while the flinch lasts.
template <class Boss>
class BossAimedShrinkDownAct : public BossAct<Boss, BossActShrink>
{
protected:
    void Init() override
    {
        BossAct<Boss, BossActShrink>::Init();
        this->Em->SetIsInDown(true);
    }

    void Advance() override
    {
        this->Em->InstantFlag |= CharacterBase::CAN_BE_SMASHED;
        if (this->Step == 0)
        {
            this->Em->SetTargetUnit(this->Em->getTargetPlayer());
            this->NextStep();
        }
        else if (this->Step == 1 && this->Em->IsMotionEnd())
        {
            this->Finish();
        }
    }
};

/// A blow to the head, turned on the player it targets: the motion, then its follow-on; an anger may run out meanwhile.
template <class Boss>
class BossAimedBlowHeadAct : public BossAct<Boss, BossActShrink>
{
protected:
    void Advance() override
    {
        this->Em->CheckAngerEnd();
        if (this->Step == 0)
        {
            this->Em->SetTargetUnit(this->Em->getTargetPlayer());
            this->NextStep();
        }
        else if (this->Step == 1 && this->FollowMotionEnd())
        {
            this->Finish();
        }
    }
};

/// A flinch that lasts its motion, with the dust of its stagger as it begins.
template <class Boss>
class BossBackwardFlinchAct : public BossMotionAct<Boss, BossActShrink>
{
protected:
    void OnFirstStep() override { VfxSystem::Instance()->Play("efp_bossbackward_00", this->Em->GetNode()); }
};

/// A flinch of a boss that may be in the air: the dust of its stagger only when it stands on the ground, and the
/// motion that follows once the flinch is over.
template <class Boss>
class BossGroundFlinchAct : public BossMotionAct<Boss, BossActShrink>
{
protected:
    void OnFirstStep() override { PlayStaggerDust(); }
    void OnMotionOver() override { this->ContinuousMotionPlaySet(); }

    void PlayStaggerDust() const
    {
        if (!this->Em->IsFlying)
            VfxSystem::Instance()->Play("efp_bossbackward_00", this->Em->GetNode());
    }
};

/// A flinch that brings the boss out of the air and lays it down, turned on the player it targets; it may be smashed
/// while the flinch lasts, and an anger may run out meanwhile.
template <class Boss>
class BossGroundShrinkDownAct : public BossGroundFlinchAct<Boss>
{
protected:
    void Init() override
    {
        BossGroundFlinchAct<Boss>::Init();
        this->Em->SetFlying(false);
        this->Em->SetIsInDown(true);
    }

    void Advance() override
    {
        this->Em->CheckAngerEnd();
        this->Em->InstantFlag |= CharacterBase::CAN_BE_SMASHED;
        BossGroundFlinchAct<Boss>::Advance();
    }

    void OnFirstStep() override
    {
        this->PlayStaggerDust();
        this->Em->SetTargetUnit(this->Em->getTargetPlayer());
    }

    void OnMotionOver() override {}
};

/// A blow to the head that brings the boss out of the air: the motion, then its follow-on.
template <class Boss>
class BossGroundBlowHeadAct : public BossBlowHeadAct<Boss>
{
protected:
    void Init() override
    {
        BossBlowHeadAct<Boss>::Init();
        this->Em->SetFlying(false);
    }

    void OnMotionOver() override { this->ContinuousMotionPlaySet(); }
};

/// A reaction that first takes away the marks the boss has set on its targets.
template <class Boss, class Base>
class BossUnmarkingAct : public Base
{
protected:
    void Init() override
    {
        Base::Init();
        if (const Ref<Boss> boss = this->Unit.template As<Boss>())
            boss->ClearVfxTarget();
    }
};
