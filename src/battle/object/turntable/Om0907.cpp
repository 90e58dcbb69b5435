/*
 * Runs a field object that catches an approaching character, launches a shell aimed at them and
 * later turns itself round. Om0907 keeps the looping arrow effect and hands the end of a turn to
 * its state machine as IsActionEnd. The acts stop and restart that arrow through the object, so an
 * empty vfx_Arrow also records that the catapult has gone off. The active act empties it and
 * raises ToWait; the rotating act fills it again before it spins. The shell act copies its
 * target's pose for as long as the target stays in a flight state.
 */
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/object/framework/OmActBase.h"
#include "battle/object/framework/OmBase.h"
#include "battle/object/turntable/SlowingSpin.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/presentation/sequence/VfxSequence.h"
#include "battle/shell/framework/ShlActBase.h"
#include "battle/shell/framework/ShlBase.h"
#include "battle/shell/framework/ShlSequence.h"
#include "battle/stage/StageCtrl.h"
#include "core/audio/AudioSystem.h"
#include "core/fsm/Fsm.h"

/// A catapult: it flings whoever runs into it the way its arrow points, and turns after every turn.
class Om0907 : public OmBase
{
public:
    static constexpr const char* VFX_NAME_ARROW_LOOP = "efp_catapult_02";

    /// The rows of its acts' ActionVfx.
    enum VFX_ID : size_t
    {
        VFX_ID_COVER,
        VFX_ID_ARROW
    };

    void Init() override
    {
        OmBase::Init();
        vfx_Arrow = PlayFastened(VFX_NAME_ARROW_LOOP);
        if (const auto stage = StageCtrl::Instance())
            stage->OnTurnLeave.Add(this, &Om0907::OnTurnLeave);
    }

    void Final() override
    {
        if (const auto stage = StageCtrl::Instance())
            stage->OnTurnLeave.Remove(this, &Om0907::OnTurnLeave);
        StopArrow();
        OmBase::Final();
    }

    // The effect gets this object's node and its DeltaTimeCtrl. The acts call this too, and
    // whoever needs to stop or watch the effect must keep the returned handle.
    VfxHandle PlayFastened(const std::string& name)
    {
        return VfxSystem::Instance()->Play(name, GetNode(), DeltaTimeCtrl);
    }

    // Empties the handle as it stops the effect, so a second call does nothing and RestoreArrow
    // can tell from the null that the arrow has to come back.
    void StopArrow()
    {
        if (vfx_Arrow)
            std::exchange(vfx_Arrow, nullptr)->Stop();
    }

    VfxHandle vfx_Arrow;

private:
    void OnTurnLeave()
    {
        Log::Info("OnTurnLeave");
        Fsm->SetParameter("IsActionEnd", true);
    }
};
REFLECT(Om0907, OmBase);

/// The catapult is ready, and catches the first character that comes at it.
class Om0907ActActive : public OmActBase
{
public:
    // Returns false without side effects unless the other unit is a character that is getting
    // closer; only then does the base handler see the hit.
    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        Om0907& catapult = *Unit.As<Om0907>();
        const Ref<CharacterBase> character = other.Unit.As<CharacterBase>();
        // Compares last and present distance: 2.0 then 1.4 is an approach, while 1.4 then 1.4, or
        // a growing distance, is refused. A character standing on the catapult therefore doesn't
        // set it off.
        if (!character || engine::Distance(character->OldPosition, catapult.Position) <=
                              engine::Distance(character->Position, catapult.Position))
            return false;

        // Uses the character's position at contact, so it has to come before the character is
        // moved onto the catapult below.
        ShlBase::CreateShl(ActParam->Shl.at(0)->ShlSetup, character->Position, character->Rotation, {}, Unit)
            ->SetTargetUnit(character);
        // Flipped before the base handler receives the hit, which therefore works with the
        // reversed normal.
        other.HitNormal = -other.HitNormal;
        character->Position = catapult.Position;
        catapult.StopArrow();
        catapult.PlayFastened(ActParam->ActionVfx.at(Om0907::VFX_ID_COVER)->VfxName);
        Fsm->SetParameter("ToWait", true);
        return OmActBase::OnAttack(mine, other);
    }
};
REFLECT(Om0907ActActive, OmActBase);

/// Shows the arrow again, then turns the catapult by float1 degrees in float0 frames.
class Om0907ActRotate : public OmActBase
{
public:
    void Init() override
    {
        OmActBase::Init();
        Rno = RNO::INIT;
        // With float1 = 90 and float0 = 30 the spin starts at 6 degrees per frame and loses 0.2
        // each frame, so the first whole frame turns 5.9 degrees.
        Spin = {ActParam->float1, ActParam->float0};
    }

    void Move() override
    {
        OmActBase::Move();
        switch (Rno)
        {
        // A catapult that still has its arrow has not gone off, so it turns at once, without cover
        // effect or sounds.
        case RNO::INIT: Rno = RestoreArrow() ? RNO::WAIT_VFX_COVER : RNO::LOOP; break;
        case RNO::WAIT_VFX_COVER: AwaitCover(); break;
        case RNO::LOOP: Turn(); break;
        case RNO::EXIT: break;
        }
    }

private:
    enum class RNO
    {
        INIT,
        WAIT_VFX_COVER,
        LOOP,
        EXIT
    };

    /// True when there is a cover effect to wait for.
    bool RestoreArrow()
    {
        Om0907& catapult = *Unit.As<Om0907>();
        if (catapult.vfx_Arrow)
            return false;
        // Stored on the object rather than in this act, because the arrow must outlive the act and
        // be there for the next catch.
        catapult.vfx_Arrow = catapult.PlayFastened(ActParam->ActionVfx.at(Om0907::VFX_ID_ARROW)->VfxName);
        if (!catapult.vfx_Arrow)
            return false;
        AudioSystem::Instance()->Play("cast_gimmick_02");
        vfx_Cover = catapult.PlayFastened(ActParam->ActionVfx.at(Om0907::VFX_ID_COVER)->VfxName);
        return static_cast<bool>(vfx_Cover);
    }

    // Holds the turn back until the cover effect's node goes inactive. Spin is not stepped
    // meanwhile, so waiting takes nothing from its frames.
    void AwaitCover()
    {
        if (vfx_Cover && vfx_Cover->GetNode()->IsActiveSelf())
            return;
        AudioSystem::Instance()->Play("cast_gimmick_01");
        Rno = RNO::LOOP;
    }

    void Turn()
    {
        if (Spin.SpinFrame < 0)
        {
            EndAction();
            Rno = RNO::EXIT;
            return;
        }
        // Cleared before every step, so that the turn comes from Spin alone.
        Unit->AngularVelocity = Vec3::Zero;
        Spin.Step(*Unit, DeltaTime60);
    }

    RNO Rno = RNO::INIT;
    VfxHandle vfx_Cover;
    SlowingSpin Spin;
};
REFLECT(Om0907ActRotate, OmActBase);

/// Rides along with a flung character, and strikes what lies in its way.
class Om0907ShlActMove : public ShlActBase
{
public:
    // The shell sits on its target's position in every frame, so the target goes on the ignore
    // list. A flung player and a flung enemy both give the shell the PLAYER group; another kind of
    // target leaves the group as it was.
    void Init() override
    {
        ShlActBase::Init();
        const Ref<UnitBase> target = Unit->TargetUnit();
        if (!target)
            return;
        Unit->CollisionManager->IgnoreList.push_back(target);
        if (target.As<PlayerBase>() || target.As<EnemyBase>())
            Unit->CollisionManager->SetHitGroup(HIT_GROUP::PLAYER);
    }

    void Move() override
    {
        ShlActBase::Move();
        const Ref<UnitBase> target = Unit->TargetUnit();
        if (!target)
            return;
        Unit->Position = target->Position;
        Unit->Rotation = target->Rotation;
        // Checked from the first Move on, so the target must be in a flight state by then or the
        // shell's action ends at once.
        if (!IsFlying(target->Fsm->CurrentState().Name))
            EndAction();
    }

private:
    // Matches whole state names. A new or renamed flight state has to be added here, or the shell
    // stops following when the target enters it.
    static bool IsFlying(std::string_view state)
    {
        return state == "RollingBlown" || state == "RollingBlownLoop" || state == "RollingBlownEnd" ||
               state == "BlownLand";
    }
};
REFLECT(Om0907ShlActMove, ShlActBase);
