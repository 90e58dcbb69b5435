/*
 * Drives the turret through two acts that share a base: one keeps a sensor shell out, the other
 * spins and shoots at the locked targets held by Om0909. The base runs Work each frame, keeps the
 * spawned shells and leaves the act through IsMotionEnd when a subscribed turn event arrives.
 * Destruction switches it from Work to Break. The shooting act goes through its locked list first
 * and clears the marks only once the spin is done.
 */
#include "battle/collision/shape/CollisionManager.h"
#include "battle/object/barrel/BarrelActs.h"
#include "battle/object/turntable/Om0909.h"
#include "battle/object/turntable/SlowingSpin.h"
#include "battle/shell/framework/ShlBase.h"
#include "battle/shell/framework/ShlSequence.h"
#include "battle/stage/StageCtrl.h"
#include "core/fsm/Fsm.h"

/// What watching and shooting share: both own shells, last until a turn event, and end when the object is destroyed.
class Om0909ActBase : public OmActBase
{
public:
    void Init() override
    {
        OmActBase::Init();
        _Phase = Phase::Working;
    }

    void Move() override
    {
        OmActBase::Move();
        if (_Phase == Phase::Working)
            Work();
        else if (_Phase == Phase::Breaking)
            Break();
    }

    // Runs however the act ends, so neither a subscription nor a shell outlives it. The list is
    // emptied before the first Kill.
    void Final() override
    {
        StopListening();
        for (const Ref<ShlBase>& shell : std::exchange(shllist, {}))
        {
            if (shell)
                shell->Kill();
        }
        OmActBase::Final();
    }

    bool OnDamage(HitInfo& mine, HitInfo& other) override
    {
        const bool result = OmActBase::OnDamage(mine, other);
        // Tested after the base handler, which has the damage by then. Collision is cleared here,
        // while the break itself waits for the next Move.
        if (Unit->IsDead)
        {
            Unit->CollisionManager->Clear();
            _Phase = Phase::Breaking;
        }
        return result;
    }

protected:
    virtual void Work() = 0;

    // Built from the same object and method each time, so that the delegate given to
    // StopListening's removals matches the one that was entered.
    OnStageEventHandlerDelegate Handler() { return {this, &Om0909ActBase::OnPlayerTurnEndEvent}; }

    Ref<ShlBase> Spawn(const Quat& rotation)
    {
        return shllist.emplace_back(
            ShlBase::CreateShl(ActParam->Shl.at(0)->ShlSetup, Unit->Position, rotation, {}, Unit));
    }

    std::vector<Ref<ShlBase>> shllist;

private:
    enum class Phase
    {
        Working,
        Breaking,
        Broken
    };

    // Serves all four turn events, whatever its name says. It unsubscribes itself, so one act
    // raises IsMotionEnd for the first event only.
    void OnPlayerTurnEndEvent()
    {
        Fsm->SetParameter("IsMotionEnd", true);
        StopListening();
    }

    // Each derived act enters just two of these events; the base doesn't know which, so it removes
    // all four.
    void StopListening()
    {
        const auto stage = StageCtrl::Instance();
        if (!stage)
            return;
        stage->RemoveOnPlayerTurnEndEvent(Handler());
        stage->RemoveOnNpcTurnEndEvent(Handler());
        stage->RemoveOnPlayerTurnBeforeEvent(Handler());
        stage->RemoveOnNpcTurnBeforeEvent(Handler());
    }

    void Break()
    {
        if (const auto barrel = Unit.As<Om0500>())
            barrel->ActBreak();
        // Neither branch of Move runs in this phase, so the action is not ended again every frame.
        _Phase = Phase::Broken;
        EndAction();
    }

    Phase _Phase = Phase::Working;
};

/// Watches a line with a sensor shell until a player's or an ally's turn ends.
class Om0909ActWait : public Om0909ActBase
{
public:
    void Init() override
    {
        constexpr int Priority = 1;
        Om0909ActBase::Init();
        StageCtrl::Instance()->EntryOnPlayerTurnEndEvent(Handler(), Unit, Priority);
        StageCtrl::Instance()->EntryOnNpcTurnEndEvent(Handler(), Unit, Priority);
    }

private:
    void Work() override
    {
        // Entries leave shllist only in Final, so an act spawns one sensor and doesn't replace it
        // if it dies early.
        if (shllist.empty())
            Spawn(Unit->Rotation)->AttachUnit = Unit;
    }
};
REFLECT(Om0909ActWait, OmActBase);

/// Sweeps round in float0 frames and fires at each locked character in passing, then rests until the next turn.
class Om0909ActShot : public Om0909ActBase
{
public:
    void Init() override
    {
        constexpr int Priority = 1000;
        constexpr float FullTurn = 360;
        Om0909ActBase::Init();
        StageCtrl::Instance()->EntryOnPlayerTurnBeforeEvent(Handler(), Unit, Priority);
        StageCtrl::Instance()->EntryOnNpcTurnBeforeEvent(Handler(), Unit, Priority);
        const auto tuning = OmBase()->OmSetup()->AdjustParam.As<Om0909AdjustParam>();
        // Without this kind of tuning the sweep is one full turn. An Angle of 30 with float0 = 60
        // gives 390 degrees, starting at 13 degrees per frame.
        Spin = {FullTurn + (tuning ? tuning->Angle : 0), ActParam->float0};
        Rno = RNO::INIT;
    }

private:
    enum class RNO
    {
        INIT,
        CLEAR,
        WAIT
    };

    // Shots are checked after each step of the spin, including once more in the frame that finds
    // it finished. The list is cleared one Move later, so targets at the final heading still get
    // their shot.
    void Work() override
    {
        if (Rno == RNO::INIT)
        {
            Sweep();
            FireAtLockedAhead();
        }
        else if (Rno == RNO::CLEAR)
        {
            Unit.As<Om0909>()->ClearList();
            Rno = RNO::WAIT;
        }
    }

    void Sweep()
    {
        if (Spin.SpinFrame <= 0)
        {
            Rno = RNO::CLEAR;
            return;
        }
        Spin.Step(*Unit, DeltaTime60);
        Unit->InstantBusy = true;
    }

    // Fires once at each target within 15 degrees either side of the heading, a window of 30. A
    // step wider than that can jump a target: 360 degrees in 20 frames turns 35.1 in the first
    // frame.
    void FireAtLockedAhead()
    {
        constexpr float FiringCone = 15;
        Om0909& shooter = *Unit.As<Om0909>();
        // A copy, because RemoveList erases from the turret's own list during the loop.
        const UnitList locked = shooter.GetList();
        for (const Ref<UnitBase>& target : locked)
        {
            if (!target)
                continue;
            const Vec3 direction = (target->Position - shooter.Position).Flat();
            if (engine::Angle(direction, shooter.Rotation * Vec3::Forward) > FiringCone)
                continue;
            // Aimed along the flat direction to the target, not along the turret's heading, which
            // may be up to 15 degrees off.
            Spawn(Quat::LookRotation(direction, Vec3::Up));
            shooter.RemoveList(target);
        }
    }

    RNO Rno = RNO::INIT;
    SlowingSpin Spin;
};
REFLECT(Om0909ActShot, OmActBase);

// A destroyed shooter goes up as a barrel does.

class Om0909ActBreak : public Om0500ActBreak
{
};
REFLECT(Om0909ActBreak, Om0500ActBreak);

class Om0909ActDropItem : public Om0500ActDropItem
{
};
REFLECT(Om0909ActDropItem, Om0500ActDropItem);
