// The caster's attack states: whom a spawned shell may hit, the ivy's lock-on, a leader's overdrive and the end of the
// poison mist's motion.
#include "battle/character/CharacterActBase.h"
#include "battle/character/CharacterBase.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/enemy/act/attack/EmActSkillBarrage.h"
#include "battle/enemy/family/Em012.h"
#include "battle/enemy/family/Em052.h"
#include "battle/framework/records/CharacterSetup.h"
#include "battle/presentation/effect/VfxHandle.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/framework/ShlBase.h"
#include "battle/shell/framework/ShlClip.h"
#include "battle/shell/support/ShlOverDrive.h"
#include "core/fsm/Fsm.h"

/// An attack that the motion and its spawns carry; the flow leaves on the motion's end or the time-out.
class Em012ActAttack : public CharacterActBase
{
public:
    enum class RNO
    {
        INIT,
        ATTACK,
        END,
    };

    // Going back to INIT on entry matters because Rno keeps its value from the last run.
    void Init() override
    {
        CharacterActBase::Init();
        Rno = RNO::INIT;
    }

    void Move() override
    {
        CharacterActBase::Move();
        // Marks that the first Move has passed. Nothing in this class ends the action or reaches
        // END.
        if (Rno == RNO::INIT)
            Rno = RNO::ATTACK;
    }

protected:
    RNO Rno = RNO::INIT;
};

/// An attack whose shells fly at their strongest level.
class Em012ActShlAttack : public Em012ActAttack
{
public:
    static constexpr int ShellLevel = 3;

    void OnCreateShl(const ShlClipList& clips) override
    {
        Em012ActAttack::OnCreateShl(clips);
        for (const auto& clip : clips)
        {
            // A clip may be empty or carry no shell, so both are tested before the level is
            // written.
            if (clip && clip->ShlBase)
                clip->ShlBase->Level = ShellLevel;
        }
    }
};

/// The heal, whose shells reach only the ally that the heal search chose.
class Em012ActAttackHeal : public CharacterActBase
{
public:
    enum class RNO
    {
        INIT,
        ATTACK,
        END,
    };

    void Init() override
    {
        CharacterActBase::Init();
        Rno = RNO::INIT;
    }

    void Move() override
    {
        CharacterActBase::Move();
        if (Rno == RNO::INIT)
            Rno = RNO::ATTACK;
    }

    void OnCreateShl(const ShlClipList& clips) override
    {
        CharacterActBase::OnCreateShl(clips);
        // Read when the shells spawn, not on entry, so a target changed during the cast counts.
        // With no target the shells' lists stay as they were and do not narrow the hits to anyone.
        const Ref<UnitBase> ally = Unit->TargetUnit();
        for (const auto& clip : clips)
        {
            if (clip && clip->ShlBase && ally)
                clip->ShlBase->CollisionManager->ExclusiveList.push_back(ally);
        }
    }

private:
    RNO Rno = RNO::INIT;
};

/// Sends the ivy at the players, one shell to each in turn, and closes once the first ivy has died.
class Em012ActIvyDrain : public CharacterActBase
{
public:
    // INIT lasts until the shells spawn, MOVE while the watched ivy lives and END while the
    // closing motion plays.
    enum class RNO
    {
        INIT,
        MOVE,
        END,
    };

    void Init() override
    {
        CharacterActBase::Init();
        Rno = RNO::INIT;
        // Drops the flow of an earlier cast, whose "Die" state would otherwise be taken for this
        // one's.
        shlFsm = nullptr;
    }

    void OnCreateShl(const ShlClipList& clips) override
    {
        constexpr float LockOnRange = 180;
        CharacterActBase::OnCreateShl(clips);
        // The spawn, not a timer, starts the watch; until it comes, Move does nothing beyond its
        // base class.
        Rno = RNO::MOVE;
        Character()->ShlLockOn(clips, Enemy()->TargetableEnemyUnits(), LockOnRange, false);
        // Only the first shell is watched, so the others may still be alive when the cast closes.
        // If there is no first shell, shlFsm stays null and the next Move goes straight to the
        // closing motion.
        if (!clips.empty() && clips.front() && clips.front()->ShlBase)
            shlFsm = clips.front()->ShlBase->Fsm;
    }

    void Move() override
    {
        CharacterActBase::Move();
        switch (Rno)
        {
        case RNO::MOVE:
            if (!shlFsm || shlFsm->CurrentState().Name == "Die")
            {
                PlayMotionSlot(ActParam->Motion2);
                // The end of the motion is tested from the next Move on, after Motion2 has been
                // requested.
                Rno = RNO::END;
            }
            break;
        case RNO::END:
            if (Character()->IsMotionEnd())
                EndAction();
            break;
        case RNO::INIT: break;
        }
    }

private:
    RNO Rno = RNO::INIT;
    Ref<SorvaneLibrary::Fsm> shlFsm;
};

/// A follower's power-up of its poison leader.
class Em012ActOverDrive : public CharacterActBase
{
public:
    enum class RNO
    {
        INIT,
        CREATE,
        END,
    };

    // Forgets the leader, shell and effect of an earlier run; a shell left over would be kept busy
    // again in END even if this run found no leader.
    void Init() override
    {
        CharacterActBase::Init();
        Rno = RNO::INIT;
        Vfx = {};
        leaderUnit = nullptr;
        overDriveShl = nullptr;
    }

    void Move() override
    {
        CharacterActBase::Move();
        switch (Rno)
        {
        case RNO::INIT:
            // With float0 at 20, the Move that first sees frame 20 or later only switches the
            // step, and the next one powers the leader up.
            if (Character()->MotionFrame() >= ActParam->float0)
                Rno = RNO::CREATE;
            break;
        case RNO::CREATE:
            Rno = RNO::END;
            PowerUp();
            break;
        case RNO::END:
            // Renewed in each Move for as long as the state lasts. It is skipped when PowerUp
            // found no leader or had no shell to start.
            if (overDriveShl)
                overDriveShl->InstantBusyReq = true;
            break;
        }
    }

    void Final() override
    {
        // Leaving early, before the power-up, means there is no effect to stop. The shell is not
        // touched here, so only the effect is tied to this state.
        if (Vfx)
            Vfx->Stop();
        CharacterActBase::Final();
    }

private:
    // Acts on the target that Em012ActThinkFollower aimed at. A leader already carrying an
    // overdrive shell gains a level on it; otherwise a new one is started from the state's first
    // shell entry. If the target is no longer an Em052, nothing happens.
    void PowerUp()
    {
        leaderUnit = Unit->TargetUnit().As<Em052>();
        if (!leaderUnit)
            return;
        Vfx = VfxSystem::Instance()->Play("efp_overdrive_01");
        Vfx->SetConstraintTarget(leaderUnit->GetNode());
        // The assignment is intended: the attached shell is kept for END as well as tested.
        // Returning inside this branch keeps a second shell from being started on the same leader.
        if ((overDriveShl = ShlOverDrive::Attached(*leaderUnit)))
        {
            if (const Ref<ShlOverDrive> controller = overDriveShl.As<ShlOverDrive>())
                controller->AddDriveLevel();
            return;
        }
        if (ActParam->Shl.empty())
            return;
        overDriveShl = ShlOverDrive::Start(ActParam->Shl.front()->ShlSetup, leaderUnit);
        const Ref<ShlOverDrive> controller = overDriveShl.As<ShlOverDrive>();
        const auto tuning = leaderUnit->CharacterSetup()->AdjustParam.As<Em052AdjustParam>();
        // The leader's own tuning is applied only to a newly started shell, and only if its setup
        // has an overdrive entry; without one the shell keeps the settings it started with.
        if (controller && tuning && tuning->overdrive)
            controller->SetAdjustParam(*tuning->overdrive);
    }

    RNO Rno = RNO::INIT;
    VfxHandle Vfx;
    Ref<Em052> leaderUnit;
    Ref<ShlBase> overDriveShl;
};

/// Sprays poison mist; the body goes back to its idle motion once its cast motion has run once, while the spray goes
/// on.
class Em012ActPoisonmist : public EmActSkillBarrage
{
public:
    // A second step counter for the body's motion alone, beside whatever the barrage base tracks
    // for the spray.
    enum class RNO2
    {
        ATTACK,
        END,
    };

    void Init() override
    {
        EmActSkillBarrage::Init();
        Em = Unit.As<Em012>();
        // A unit that is not an Em012 starts at END, so it sprays without having its motion
        // changed.
        Rno2 = Em ? RNO2::ATTACK : RNO2::END;
    }

    void Move() override
    {
        EmActSkillBarrage::Move();
        // Accepts either a motion that stops or one that loops. Moving to END makes the change
        // happen once; otherwise "fw" would be set again each time it finished a loop.
        if (Rno2 == RNO2::ATTACK && (Character()->IsMotionEnd() || Character()->IsMotionLoopEnd()))
        {
            Character()->SetMotion("fw");
            Rno2 = RNO2::END;
        }
    }

private:
    Ref<Em012> Em;
    RNO2 Rno2 = RNO2::ATTACK;
};

REFLECT(Em012ActAttack, CharacterActBase);
REFLECT(Em012ActShlAttack, Em012ActAttack);
REFLECT(Em012ActAttackHeal, CharacterActBase);
REFLECT(Em012ActIvyDrain, CharacterActBase);
REFLECT(Em012ActOverDrive, CharacterActBase);
REFLECT(Em012ActPoisonmist, EmActSkillBarrage);
