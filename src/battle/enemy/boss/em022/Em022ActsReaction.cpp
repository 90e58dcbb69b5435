// What happens to the golem, and its waits between turns, which follow its mode: with limbs it idles in "fw", with
// its core bare in "fw02" under the core's glow. Its blows throw its limbs off when they end, and its down decides
// whether they come back.
#include "battle/character/act/ReactionActs.h"
#include "battle/character/motion/MotionCtrl.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/enemy/act/boss/BossActDie.h"
#include "battle/enemy/act/boss/BossActShrink.h"
#include "battle/enemy/act/boss/EmActBossFootwork.h"
#include "battle/enemy/boss/BossReactionActs.h"
#include "battle/enemy/boss/em022/Em022Act.h"
#include "battle/enemy/boss/em022/Em022Limb.h"
#include "battle/framework/UnitUtil.h"
#include "battle/framework/records/CharacterModelSetup.h"
#include "battle/presentation/camera/CameraCtrl.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "core/audio/AudioSystem.h"
#include "core/fsm/Fsm.h"

namespace em022_reaction
{
constexpr const char* LimbIdle = "fw";
constexpr const char* CoreIdle = "fw02";
// Besides being played, this is compared with the animator's state name in Em022ActDamageEnd, so
// it must match that state exactly.
constexpr const char* DownIdle = "down_fw";
} // namespace em022_reaction

/// Plays its motion, then the next one, and ends: the entrance and the short steps of the flow.
class Em022ActDefault : public BossMotionAct<Em022>
{
    void OnMotionOver() override { ContinuousMotionPlaySet(); }
};

// Idles until the golem is ready for its next turn. There is one pair of INIT and MOVE states for
// each mode, and a change of mode while waiting crosses over to the other pair, which sets the
// fitting idle.
class Em022ActFw : public BossAct<Em022, EmActBossFootwork>
{
public:
    enum class RNO
    {
        INIT,
        MOVE,
        FINAL_MODE_INIT,
        FINAL_MODE_MOVE,
        END,
    };

    RNO Rno = RNO::INIT;

private:
    void Init() override
    {
        BossAct::Init();
        // Starting in the state that fits the mode spares a bare core from first showing the idle
        // with limbs.
        Rno = Em->IsFinalMode() ? RNO::FINAL_MODE_INIT : RNO::INIT;
        Em->SetIsInDown(false);
        Em->StopPileSignVfx();
        Em->StopBeamSignVfx();
    }

    void Advance() override
    {
        // Stands before the switch, so it also runs on the calls that return early.
        Em->CheckAngerEnd();
        switch (Rno)
        {
        case RNO::INIT:
            Em->SetMotion(em022_reaction::LimbIdle, 0, -1, nullptr, true);
            Em->DamageCtrl->Reset();
            Rno = RNO::MOVE;
            // Returns before the ready test, so the idle has been set before the act can end.
            return;
        case RNO::MOVE:
            // If the golem is ready on this same call, END overwrites this state below and the act
            // ends without the new idle.
            if (Em->IsFinalMode())
                Rno = RNO::FINAL_MODE_INIT;
            break;
        case RNO::FINAL_MODE_INIT:
            Em->SetMotion(em022_reaction::CoreIdle, 0, -1, nullptr, true);
            // While frozen, the golem gets neither the core's glow nor the reset of its damage
            // control.
            if (!Em->IsFreeze())
            {
                Em->PlayCoreVfx();
                Em->DamageCtrl->Reset();
            }
            Rno = RNO::FINAL_MODE_MOVE;
            return;
        case RNO::FINAL_MODE_MOVE:
            if (!Em->IsFinalMode())
                Rno = RNO::INIT;
            break;
        // Keeps EndAction from being called a second time.
        case RNO::END: return;
        }
        if (Em->IsReady())
        {
            Rno = RNO::END;
            EndAction();
        }
    }
};

/// Lying knocked down; when its turn comes it decides whether the limbs come back.
class Em022ActDownFw : public BossAct<Em022, EmActBossFootwork>
{
public:
    enum class RNO
    {
        INIT,
        MOVE,
        END,
    };

    RNO Rno = RNO::INIT;

private:
    void Init() override
    {
        BossAct::Init();
        Rno = RNO::INIT;
        // Em022ActDamageEnd reads this to choose the down idle, so a hit taken while lying does
        // not stand the golem up.
        Em->SetIsInDown(true);
        Em->StopPileSignVfx();
        Em->StopBeamSignVfx();
        Em->StopCoreVfx(false);
    }

    void Advance() override
    {
        Em->CheckAngerEnd();
        if (Rno == RNO::INIT)
        {
            Em->DamageCtrl->Reset();
            Rno = RNO::MOVE;
        }
        else if (Rno == RNO::MOVE && Em->IsReady())
        {
            // A dead limb counts too as long as its unit exists, since Em022ActUnite also brings
            // the dead ones home. A forced final mode overrules this: with one unit left, ToUnite
            // is true normally and false when forced.
            const bool hasLimb = std::ranges::any_of(Em->LimbUnits, [](const Ref<Em022Limb>& limb) { return !!limb; });
            Fsm->SetParameter("ToUnite", hasLimb && !Em->IsForceFinalMode);
            Rno = RNO::END;
            EndAction();
        }
    }
};

/// Closes a reaction and puts back the idle of the golem's mode.
class Em022ActDamageEnd : public Em022Act
{
public:
    enum class RNO
    {
        INIT,
        END,
    };

    RNO Rno = RNO::INIT;

    /// Not called yet: a damage end started with its own parameters would take them from this.
    static Shared<ActionParam> Param() { return New<ActionParam>(); }

private:
    void Init() override
    {
        Em022Act::Init();
        Rno = RNO::INIT;
        Unit->DamageCtrl->ClearDamageReaction();
        // Reads the mark and clears it in one step, so the push filter is restored only after a
        // reaction that changed it, and once per change.
        if (std::exchange(Character()->ChangedPushGroup, false))
        {
            Unit->CollisionManager->ResetPushFilterPassive();
            Unit->CollisionManager->SetForcePushEnable(true);
        }
    }

    // The first call sets the idle and the second ends the act.
    void Advance() override
    {
        if (Rno == RNO::INIT)
        {
            SetMotionInDamaged();
            Rno = RNO::END;
        }
        else
        {
            EndAction();
        }
    }

    void SetMotionInDamaged() const
    {
        // A frozen or dead golem keeps the motion it has.
        if (!Em || Em->IsFreeze() || Em->IsDead)
            return;
        // Being down outranks the mode: a golem with a bare core that lies on the ground gets the
        // down idle, not "fw02".
        if (Em->IsInDown)
        {
            // Left alone if it is already playing, so the down idle does not start over with each
            // hit.
            if (Em->MotionCtrl->AnimatorStateName != em022_reaction::DownIdle)
                Em->SetMotion(em022_reaction::DownIdle);
            return;
        }
        Em->SetMotion(Em->IsFinalMode() ? em022_reaction::CoreIdle : em022_reaction::LimbIdle);
    }
};

// The death of a golem with a bare core differs: it plays Motion1 with the core glowing, and on
// leaving the glow gives way to a burst at the core.
class Em022ActDie : public BossMotionAct<Em022, BossActDie>
{
public:
    std::array<int, 2> rno{};
    float timer = 50;

private:
    void Init() override
    {
        BossMotionAct::Init();
        rno = {};
        timer = 50;
        Em->SetIsInDown(true);
        Em->StopPileSignVfx();
        Em->StopBeamSignVfx();
        if (Em->IsFinalMode())
        {
            PlayMotionSlot(ActParam->Motion1);
            Em->PlayCoreVfx();
        }
    }

    void Final() override
    {
        BossMotionAct::Final();
        if (!Em->IsFinalMode())
            return;
        // The glow is stopped before the burst is played in its place.
        Em->StopCoreVfx(false);
        if (const VfxHandle burst = VfxSystem::Instance()->Play("efp_em022breakcore_00"); burst && Em->CoreTrans)
        {
            const auto model = Em->CharacterModelSetup();
            burst->GetNode()->SetPosition(Em->CoreTrans->Position());
            // The effect grows with the model: a ModelScale of 1.5 gives one and a half times the
            // usual offset, and without a model record the factor is 1.
            burst->GetNode()->SetLocalScale(Em022::VFX_SCALE_OFFSET * (model ? model->ModelScale : 1));
        }
        // The core's position is a display position, so it is converted before it joins the
        // camera's targets.
        if (const auto camera = CameraCtrl::Instance(); camera && Em->CoreTrans)
            camera->AddTargetPosList.push_back(UnitUtil::FromDispPosition(Em->CoreTrans->Position()));
    }
};

class Em022ActDieEnd : public BossActDieEnd
{
public:
    // BossActDieEnd is used without the BossAct wrapper, so the typed golem is kept here and
    // filled in Init before its mode is read.
    Ref<Em022> Em;

private:
    void Init() override
    {
        BossActDieEnd::Init();
        Em = Unit.As<Em022>();
        if (Em->IsFinalMode())
            PlayMotionSlot(ActParam->Motion1);
    }
};

/// Hit once more while dead; it never ends itself.
class Em022ActDeadBound : public Em022Act
{
    void Init() override
    {
        Em022Act::Init();
        // Outside the final mode, whatever motion the base Init set is left as it is.
        if (Em->IsFinalMode())
        {
            PlayMotionSlot(ActParam->Motion1);
            SetMotionParam(ActParam->Motion1);
        }
    }
};

/// Waits to get up; it never ends itself.
class Em022ActWaitGetup : public Em022Act
{
    void Init() override
    {
        Em022Act::Init();
        if (Em->IsFinalMode())
        {
            Em->SetMotion(em022_reaction::CoreIdle);
            Em->PlayCoreVfx();
        }
        // Cleared in both modes, so a later Em022ActDamageEnd picks a standing idle.
        Em->SetIsInDown(false);
    }
};

class Em022ActGetUp : public BossAct<Em022, ActGetUp>
{
    void Final() override
    {
        BossAct::Final();
        // The same cue ends Em022ActUniteBlown in final mode.
        if (Em->IsFinalMode())
            AudioSystem::Instance()->Play("cast_em_022_modechange_01");
    }
};

/// Knocked off its feet; its limbs fly off when the motion is over.
class Em022ActBlowHead : public BossMotionAct<Em022, BossActShrink>
{
public:
    std::array<int, 2> rno{};

private:
    void Final() override
    {
        BossMotionAct::Final();
        // Called on the way out, so the motion plays with the limbs still on, and an Em022ActBreak
        // act entered afterwards collects its bones from the limb units as BreakLimb left them.
        Em->BreakLimb(false);
    }
};

/// The end of a roll; its limbs fly off as it leaves. It never ends itself.
class Em022ActBlowRollEnd : public BossAct<Em022, ActBlownEnd>
{
    void Final() override
    {
        BossAct::Final();
        // As in Em022ActBlowHead, the limbs stay on until the act is left.
        Em->BreakLimb(false);
    }
};

class Em022ActShrink : public BossMotionAct<Em022, BossActShrink>
{
public:
    std::array<int, 2> rno{};
};

// Differs from Em022ActShrink only in that the golem can be smashed while the act runs.
class Em022ActShrinkDown : public BossMotionAct<Em022, BossActShrink>
{
public:
    std::array<int, 2> rno{};

private:
    void Advance() override
    {
        // Raised before the base Advance, so it is already set while that runs.
        Em->InstantFlag |= CharacterBase::CAN_BE_SMASHED;
        BossMotionAct::Advance();
    }
};

/// Stunned or hit hard: the motion, then its follow-on.
class Em022ActStun : public BossMotionAct<Em022>
{
public:
    std::array<int, 2> rno{};

private:
    void OnMotionOver() override { ContinuousMotionPlaySet(); }
};

// Adds nothing to its base. The golem's own type exists for REFLECT to register, and the same
// holds for the freeze, bigchef and trap acts below.
class Em022ActBlown : public ActBlown
{
};

class Em022ActFreeze : public ActFreeze
{
};

class Em022ActBigchef : public ActBigchef
{
};

class Em022ActTrap : public BossTrapAct<Em022>
{
};

// For the BossAct and BossMotionAct templates, the base named is the act they wrap, or
// CharacterActBase where they wrap none. Change it together with the template argument.
REFLECT(Em022ActDefault, CharacterActBase);
REFLECT(Em022ActFw, EmActBossFootwork);
REFLECT(Em022ActDownFw, EmActBossFootwork);
REFLECT(Em022ActDamageEnd, CharacterActBase);
REFLECT(Em022ActDie, BossActDie);
REFLECT(Em022ActDieEnd, BossActDieEnd);
REFLECT(Em022ActDeadBound, CharacterActBase);
REFLECT(Em022ActWaitGetup, CharacterActBase);
REFLECT(Em022ActGetUp, ActGetUp);
REFLECT(Em022ActBlowHead, BossActShrink);
REFLECT(Em022ActBlowRollEnd, ActBlownEnd);
REFLECT(Em022ActShrink, BossActShrink);
REFLECT(Em022ActShrinkDown, BossActShrink);
REFLECT(Em022ActStun, CharacterActBase);
REFLECT(Em022ActBlown, ActBlown);
REFLECT(Em022ActFreeze, ActFreeze);
REFLECT(Em022ActBigchef, ActBigchef);
REFLECT(Em022ActTrap, ActTrap);
