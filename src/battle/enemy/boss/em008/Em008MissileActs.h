/*
 * Carries a missile volley across two acts. The sign has the crab build it, gives up the turn and
 * waits until the crab is ready again; the attack then releases it partway through the throw. The
 * volley is held by the crab, not by either act, so a reaction that clears it in between leaves
 * the attack nothing to fire.
 */
#pragma once

#include "battle/collision/damage/DamageCtrl.h"
#include "battle/enemy/boss/em008/Em008Act.h"
#include "battle/shell/framework/ShlClip.h"

/// The frame of the throw at which the crab's volley leaves.
constexpr float Em008MissileShotFrame = 33;

/// The missile sign: builds the volley, then gives up its turn and waits for the next.
class Em008AcMissileSignLoop : public Em008Act
{
public:
    enum class RNO
    {
        INIT,
        WAIT,
        END,
    };

    RNO Rno = RNO::INIT;

protected:
    void Init() override
    {
        Em008Act::Init();
        Rno = RNO::INIT;
        Em->CreateKaniMissile();
        Em->SetIsInDown(false);
    }

    void Advance() override
    {
        if (Rno == RNO::INIT && !Em->Busy())
        {
            Em->DamageCtrl->Reset();
            Em->ChangeTurnByTime();
            Rno = RNO::WAIT;
        }
        else if (Rno == RNO::WAIT)
        {
            if (Em->IsReady())
            {
                Rno = RNO::END;
                EndAction();
            }
            else if (Em->Busy())
            {
                // Busy again while waiting: start over, so the turn is given up anew once the crab
                // settles.
                Rno = RNO::INIT;
            }
        }
    }

    void OnCreateShl(const ShlClipList& clips) override
    {
        Em008Act::OnCreateShl(clips);
        const Ref<UnitBase> target = Em->TargetUnit();
        if (!target)
            return;
        for (const auto& clip : clips)
        {
            // Both positions are set, so the shell is also drawn on the target from the start.
            if (clip && clip->ShlBase)
                clip->ShlBase->Position = clip->ShlBase->DispPosition = target->Position;
        }
    }
};

/// Fires the volley at the frame of the throw.
class Em008ActMissileAtkEnd : public Em008Act
{
public:
    enum class RNO
    {
        INIT,
        WAIT,
        END,
    };

    RNO Rno = RNO::INIT;

protected:
    void Init() override
    {
        Em008Act::Init();
        Rno = RNO::INIT;
    }

    void Advance() override
    {
        if (Rno == RNO::INIT)
        {
            // Moving on to END after the shot keeps it to one volley per throw.
            Rno = RNO::WAIT;
        }
        else if (Rno == RNO::WAIT && Em->MotionFrame() >= Em008MissileShotFrame)
        {
            Em->ShootKaniMissile();
            Rno = RNO::END;
        }
    }
};
