#pragma once

#include "battle/character/CharacterActBase.h"
#include "battle/enemy/act/boss/BossActShrink.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/GameMain.h"
#include "battle/shell/framework/ShlBase.h"
#include "battle/shell/framework/ShlSequence.h"

/// An act of one boss family. It knows its boss by class and runs as a row of steps, at most one in each frame.
template <class Boss, class Base = CharacterActBase>
class BossAct : public Base
{
public:
    void Init() override
    {
        Base::Init();
        Em = this->Unit.template As<Boss>();
        Step = 0;
    }

    void Move() override
    {
        Base::Move();
        Advance();
    }

protected:
    /// The act's own work in a frame.
    virtual void Advance() {}

    void NextStep() { ++Step; }

    void NextStepIf(bool condition) { Step += condition ? 1 : 0; }

    void Finish()
    {
        NextStep();
        this->EndAction();
    }

    /// Once the motion has ended, plays the follow-on motion and goes to the next step.
    bool FollowMotionEnd()
    {
        if (!Em->IsMotionEnd())
            return false;
        NextStep();
        this->ContinuousMotionPlaySet();
        return true;
    }

    bool IsAnotherUnitBusy() const { return GameMain::Instance()->CheckGameBusy(true, false, Em); }

    /// Whether the motion has come to the frame of the state's first shell.
    bool IsShellDue() const
    {
        return !this->ActParam->Shl.empty() && Em->MotionFrame() >= this->ActParam->Shl[0]->Delay;
    }

    /// Empty when the state lists no such shell.
    template <class Shell = ShlBase>
    Ref<Shell> Spawn(Vec3 position, Quat rotation, size_t index = 0) const
    {
        if (index >= this->ActParam->Shl.size())
            return nullptr;
        return ShlBase::CreateShl(this->ActParam->Shl[index]->ShlSetup, position, rotation, {}, Em)
            .template As<Shell>();
    }

    Ref<Boss> Em;
    int Step = 0;
};

/// A boss's act that ends with its motion, in its second frame at the earliest.
template <class Boss, class Base = CharacterActBase>
class BossMotionAct : public BossAct<Boss, Base>
{
protected:
    virtual void OnFirstStep() {}
    virtual bool IsMotionOver() const { return this->Em->IsMotionEnd(); }
    virtual void OnMotionOver() {}

    void Advance() override
    {
        if (this->Step == 0)
        {
            OnFirstStep();
            this->NextStep();
        }
        else if (this->Step == 1 && IsMotionOver())
        {
            OnMotionOver();
            this->Finish();
        }
    }
};

/// The wind-up of an attack that is announced a turn ahead.
template <class Boss>
class BossSignStart : public BossMotionAct<Boss>
{
protected:
    bool IsMotionOver() const override { return this->Em->IsMotionEnd() || this->Em->IsMotionLoopEnd(); }
};

/// The wait of an announced attack: gives up the turn, and ends when the boss's next one has come.
template <class Boss>
class BossSignLoop : public BossAct<Boss>
{
protected:
    virtual void OnFirstStep() {}
    virtual void WhileWaiting() {}

    void Advance() override
    {
        if (this->Step == 0)
        {
            this->Em->SetIsInDown(false);
            OnFirstStep();
            this->Em->ChangeTurnByTime();
            this->NextStep();
        }
        else if (this->Step == 1)
        {
            WhileWaiting();
            if (this->Em->IsReady())
                this->Finish();
        }
    }
};

/// Down for the length of its motion, and open to a smash meanwhile.
template <class Boss, class Base = BossMotionAct<Boss>>
class BossDownMotionAct : public Base
{
protected:
    void Init() override
    {
        Base::Init();
        this->Em->SetIsInDown(true);
    }

    void Advance() override
    {
        this->Em->InstantFlag |= CharacterBase::CAN_BE_SMASHED;
        Base::Advance();
    }
};

/// A boss's flinch that lays it down; it may be smashed while the flinch lasts.
template <class Boss>
using BossShrinkDownAct = BossDownMotionAct<Boss, BossMotionAct<Boss, BossActShrink>>;

/// The end of a dash: it keeps turning to its target until the motion and its follow-on are over.
template <class Boss>
class BossDashEndAct : public BossAct<Boss>
{
protected:
    void Advance() override
    {
        if (this->Em->TargetUnit())
            this->TurnToTarget(this->Em->TargetUnit(), 0.05f);
        if (this->Step == 0 && this->FollowMotionEnd())
            this->EndAction();
    }
};
