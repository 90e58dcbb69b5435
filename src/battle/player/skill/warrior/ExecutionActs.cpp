// Execution: the warrior raises its axe and charges it through the turns of the others, and then brings it down with
// a blow that is the heavier for each turn that it waited.

#include "battle/character/CharacterActBase.h"
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/framework/UnitUtil.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/framework/ShlBase.h"
#include "battle/shell/framework/ShlClip.h"
#include "battle/shell/support/ShlSkillCtrlChargeAxe.h"
#include "core/fsm/Fsm.h"
#include "core/math/MathExt.h"

#include <array>

namespace execution_acts
{
// These four acts carry one charged blow across several turns. The first marks the planted
// controller with the skill's id and level, and the waiting stance finds it again in the player's
// list by those two values. The stance follows the controller's count and, in its `Final`, writes
// it to the Fsm parameter "ChargeTurn", which the release reads in its `Init` to choose a
// collision sequence. The stance must therefore finish before the release begins. The lunge stands
// apart from that count and registers its own controller with the player.
constexpr int MaxCharge = 3;
// One name for each charged turn, at index turns minus one. It must hold at least `MaxCharge`
// names, or `at` throws for the highest charge.
constexpr std::array ChargeEffects{"efp_excution_02", "efp_excution_03", "efp_excution_04"};
constexpr float CreepSpeed = 0.1f;
constexpr float LungeFrame = 25;
constexpr float LungeEndFrame = 35;
} // namespace execution_acts

/// The turn of the raise: it adopts the controller that its state plants, and hands the skill over to the coming
/// turns once its time is out.
class PlActChargeAxeContinue : public CharacterActBase
{
public:
    // INIT waits for the timeout; MOVE means that the skill has already been handed over.
    enum class RNO
    {
        INIT,
        MOVE,
    };

    void Init() override
    {
        CharacterActBase::Init();
        Rno = RNO::INIT;
        // Holds for the length of this act; `Final` sets it to 1, whatever it was before.
        Unit->DispPositionInterSpeed = execution_acts::CreepSpeed;
    }

    // Running exclusive controllers are killed before the new ones are marked exclusive, so this
    // sweep cannot take a controller that it has just marked.
    void OnCreateShl(const ShlClipList& clips) override
    {
        CharacterActBase::OnCreateShl(clips);
        const Ref<PlayerBase> player = Player();
        for (Ref<ShlSkillCtrl>& running : player->ShlSkillCtrlList)
        {
            if (running && running->IsExclusive)
            {
                running->Kill();
                // The slot is emptied rather than erased, so the list keeps its length and whoever
                // walks it must test for null.
                running = nullptr;
            }
        }
        for (const auto& clip : clips)
        {
            if (const auto controller = clip ? clip->ShlBase.As<ShlSkillCtrlChargeAxe>() : nullptr)
            {
                // The waiting stance looks for `SkillInfo::EXECUTION` and the player's selected
                // level, so the id and level stored here decide whether it finds this controller.
                controller->SkillFsm = Fsm;
                controller->SkillId = player->SelectedSkillId;
                controller->SkillLevel = player->SelectedSkillLevel;
                controller->IsExclusive = true;
            }
        }
    }

    void Move() override
    {
        CharacterActBase::Move();
        // The test of `Rno` lets the hand-over happen once, even if the timeout still holds on
        // later calls.
        if (Rno == RNO::INIT && Unit->IsTimeout)
        {
            Rno = RNO::MOVE;
            ContinueSubFsm();
        }
    }

    void Final() override
    {
        CharacterActBase::Final();
        Unit->DispPositionInterSpeed = 1;
    }

    RNO Rno = RNO::INIT;
};

/// A short lunge from motion frame 25 to 35 that stops dead on what it meets; it registers the controller that its
/// state plants.
class PlActChargeAxeTrip : public CharacterActBase
{
public:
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
    }

    void Move() override
    {
        using namespace execution_acts;
        CharacterActBase::Move();
        const float frame = Character()->MotionFrame();
        // At most one step is taken in a call. If the frame jumps from 20 to 40, this call
        // launches the lunge and the next one stops it.
        if (Rno == RNO::INIT && frame >= LungeFrame)
        {
            Unit->Velocity = SorvaneLibrary::MathExt::GetAxisZ(Unit->Rotation) * ActParam->float0;
            Unit->Friction = ActParam->float1;
            Rno = RNO::MOVE;
        }
        else if (Rno == RNO::MOVE && frame >= LungeEndFrame)
        {
            Unit->Velocity = Vec3::Zero;
            Rno = RNO::END;
        }
    }

    // The base decides whether the contact counts, and a refused one leaves the lunge running.
    // `Rno` is not touched, so a contact before frame 25 does not cancel the launch that is still
    // to come.
    bool OnAttackCheck(HitInfo& mine, HitInfo& other) override
    {
        const bool accepted = CharacterActBase::OnAttackCheck(mine, other);
        if (accepted)
            Unit->Velocity = Vec3::Zero;
        return accepted;
    }

    bool OnPush(HitInfo& mine, HitInfo& other) override
    {
        const bool accepted = CharacterActBase::OnPush(mine, other);
        if (accepted)
            Unit->Velocity = Vec3::Zero;
        return accepted;
    }

    void OnCreateShl(const ShlClipList& clips) override
    {
        CharacterActBase::OnCreateShl(clips);
        for (const auto& clip : clips)
        {
            if (const Ref<ShlSkillCtrl> controller = clip ? clip->ShlBase.As<ShlSkillCtrl>() : nullptr)
            {
                Player()->SetShlSkillCtrl(controller, Fsm);
                // Only the first skill controller among the clips is registered; null clips and
                // other shells are passed over.
                return;
            }
        }
    }

    RNO Rno = RNO::INIT;
};

/// The waiting stance while the axe charges: its glow grows with each turn, and the count goes to "ChargeTurn".
class PlActChargeAxeFootwork : public CharacterActBase
{
public:
    void Init() override
    {
        CharacterActBase::Init();
        const Ref<PlayerBase> player = Player();
        ShlSkillCtrl = nullptr;
        // The loop does not stop at a match, so the last controller with this skill and level
        // wins. With none, the pointer stays null and the count stays 0.
        for (const auto& controller : player->ShlSkillCtrlList)
        {
            if (controller && controller->SkillId == SkillInfo::EXECUTION &&
                controller->SkillLevel == player->SelectedSkillLevel)
                ShlSkillCtrl = controller.As<ShlSkillCtrlChargeAxe>();
        }
        TurnCount = 0;
        ChargeEfc = nullptr;
    }

    void Move() override
    {
        CharacterActBase::Move();
        // The effect changes only when the count does. A count of 2 takes index 1,
        // "efp_excution_03"; a count above 3 is still recorded but leaves the current glow
        // burning.
        if (ShlSkillCtrl && ShlSkillCtrl->ChargeTurn != TurnCount)
        {
            TurnCount = ShlSkillCtrl->ChargeTurn;
            if (TurnCount >= 1 && TurnCount <= execution_acts::MaxCharge)
                ChangeEffect(execution_acts::ChargeEffects.at(static_cast<size_t>(TurnCount - 1)));
        }
        if (ChargeEfc)
            ChargeEfc->GetNode()->SetPosition(UnitUtil::ToDispPosition(Unit->Position));
        Player()->InstantFlag |= CharacterBase::CANNOT_DAIGOUREI;
    }

    bool OnPreDamage(HitInfo& mine, HitInfo& other) override
    {
        // A hit from a shell is traced to the unit that owns it, so a friend's projectile is
        // treated like the friend's own blow. The flag is raised before the base call, so that the
        // base already sees it.
        const Ref<ShlBase> shell = other.Unit.As<ShlBase>();
        const Ref<UnitBase> dealer = shell ? shell->ParentUnit : other.Unit;
        if (dealer && std::ranges::count(Unit->FriendUnits(), dealer) > 0)
            Player()->InstantFlag |= CharacterBase::TEMPORARY_SUPER_ARMOR;
        return CharacterActBase::OnPreDamage(mine, other);
    }

    void Final() override
    {
        CharacterActBase::Final();
        if (ShlSkillCtrl)
            ShlSkillCtrl->StopVfx();
        std::exchange(ChargeEfc, nullptr)->Stop();
        // Hands over the count that the last `Move` saw, or 0 if no controller was found or no
        // turn was charged.
        Fsm->SetParameter("ChargeTurn", TurnCount);
    }

    int TurnCount = 0;
    VfxHandle ChargeEfc;
    Ref<ShlSkillCtrlChargeAxe> ShlSkillCtrl;

private:
    // The controller's own effects and the previous glow are stopped before the new one plays, so
    // the stages do not pile up.
    void ChangeEffect(const char* name)
    {
        if (ShlSkillCtrl)
            ShlSkillCtrl->StopVfx();
        std::exchange(ChargeEfc, nullptr)->Stop();
        ChargeEfc = VfxSystem::Instance()->Play(name, Unit->GetNode(), Unit->DeltaTimeCtrl);
        ChargeEfc->GetNode()->SetRotation(
            UnitUtil::ToDispRotation(SorvaneLibrary::MathExt::LookAtYZ(Quat::Identity, Vec3::Up, Vec3::Forward), 1));
    }
};

/// The release: the blow takes the shape pool's entry for the turns charged, one to three.
class PlActChargeAxeAttack : public CharacterActBase
{
public:
    void Init() override
    {
        CharacterActBase::Init();
        ChargeTurn = Fsm->GetIntParameter("ChargeTurn");
        Unit->Fsm->SetParameter("ToExecuteSkillSecond", true);
        const auto& pool = ActParam->CollisionSequencePool;
        // Two charged turns take pool entry 1. With no charge, or a pool shorter than the count,
        // no sequence is requested here; three turns with a pool of two is such a case.
        if (ChargeTurn >= 1 && ChargeTurn <= execution_acts::MaxCharge &&
            static_cast<size_t>(ChargeTurn) <= pool.size())
            Unit->CollisionManager->RequestCollisionSequence(pool.at(static_cast<size_t>(ChargeTurn - 1)));
    }

    void Final() override
    {
        CharacterActBase::Final();
        // Done in `Final` so that the controller is released however the act comes to its end.
        Player()->IdleSkillCtrl(SkillInfo::EXECUTION);
    }

    int ChargeTurn = 0;
};

REFLECT(PlActChargeAxeContinue, CharacterActBase);
REFLECT(PlActChargeAxeTrip, CharacterActBase);
REFLECT(PlActChargeAxeFootwork, CharacterActBase);
REFLECT(PlActChargeAxeAttack, CharacterActBase, FIELDS(ChargeTurn));
