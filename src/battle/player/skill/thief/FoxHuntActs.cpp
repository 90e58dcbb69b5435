// Fox Hunt: a whip lashes ahead, and the thief's blow then strikes only those whom it caught, and snares them; while
// Physical Hunt's mark is on the thief, the blow is stronger and uses the mark up.
#include "battle/character/CharacterBase.h"
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/buff/BuffParam.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/framework/UnitUtil.h"
#include "battle/framework/act/ActionParam.h"
#include "battle/framework/records/SkillEffectID.h"
#include "battle/player/act/standby/PlActSkillStandby.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/sequence/VfxSequence.h"
#include "battle/shell/framework/ShlClip.h"
#include "battle/shell/framework/ShlSequence.h"
#include "battle/shell/support/SelfBuffControllers.h"
#include "battle/shell/thief/ShlFoxHunt.h"
#include "core/fsm/Fsm.h"

#include <algorithm>

namespace fox_hunt_acts
{
// The list is searched in order and the first match wins; null means there is no mark. The
// stand-by and the attack both ask here, so they judge the mark by the same test.
Ref<ShlSkillCtrlPhysicalHunt> HuntMark(const PlayerBase& thief)
{
    for (const Ref<ShlSkillCtrl>& controller : thief.ShlSkillCtrlList)
    {
        if (const Ref<ShlSkillCtrlPhysicalHunt> hunt = controller.As<ShlSkillCtrlPhysicalHunt>())
            return hunt;
    }
    return nullptr;
}
} // namespace fox_hunt_acts

/// Fox Hunt's stand-by: the strong effect while Physical Hunt's mark is on the thief, the plain one otherwise.
class PlActFoxHuntStandby : public PlActSkillStandby
{
public:
    static constexpr const char* VfxName_FoxHunt_Normal = "efp_fh_01";
    static constexpr const char* VfxName_FoxHunt_Strong = "efp_fh_00";

    void OnCreateVfx(const VfxClipList& clips) override
    {
        PlActSkillStandby::OnCreateVfx(clips);
        // This picks the effect to suppress, not the one to show: with the mark on the thief the
        // normal effect is stopped and the strong one plays on, without it the other way round.
        // Clips with any other name are left alone.
        const char* hidden = fox_hunt_acts::HuntMark(*Player()) ? VfxName_FoxHunt_Normal : VfxName_FoxHunt_Strong;
        for (const auto& clip : clips)
        {
            if (clip && clip->VfxSequence && clip->VfxSequence->VfxName == hidden)
                clip->Stop(VfxSequence::STOP_TYPE::STOP);
        }
    }
};

/// The lash and the blow.
class PlActFoxHuntAttack : public CharacterActBase
{
public:
    // The steps follow the motion's frames: LOOP_FIRST watches the whip up to END_COL_HUNT,
    // CHECK_HIT takes a single update to fix the blow's targets, and LOOP_SECOND keeps the heart
    // up to END_VFX_HEART. EXIT only idles; this class does not end the action itself there.
    enum class RNO
    {
        INIT,
        LOOP_FIRST,
        CHECK_HIT,
        LOOP_SECOND,
        EXIT,
    };

    static constexpr float HIT_PH_DAMAGE_UP_RATE = 1;
    static constexpr float END_COL_HUNT = 40;
    static constexpr float END_VFX_HEART = 74;
    // These two are positions in Motion0's effect list, not identifiers, so reordering that list
    // makes ChooseTargets switch the wrong effects.
    static constexpr size_t VFX_ID_HEART = 3;
    static constexpr size_t VFX_ID_HEARTBREAK = 4;
    static constexpr const char* VFX_NAME_HEART = "efp_fh_02";
    static constexpr const char* VFX_NAME_WHIP = "efp_fh_03";

    RNO Rno = RNO::INIT;
    Ref<ShlFoxHuntMove> shlFoxHunt;
    Ref<ShlFoxHuntHeart> shlHeart;
    // The node at the whip's end, taken from the whip's effect. It stays null while that effect
    // has not been found, and HangHeart then places the heart by the shell instead.
    Ref<engine::Node> wipend;
    // Held from Init to Final, because the mark both sets the damage rate at the start and is
    // spent at the end.
    Ref<ShlSkillCtrl> shlctrlPH;

    void Init() override
    {
        CharacterActBase::Init();
        shlctrlPH = fox_hunt_acts::HuntMark(*Player());
        if (shlctrlPH)
        {
            // Up to twice as strong, less so the more the thief's own damage is already raised.
            const float raised = static_cast<float>(Player()->BuffParam->GetValue(SkillEffectID::DAMAGE_UP_PER));
            // With no raise the rate is 1 / 1 + 1 = 2. With a raise worth 0.5 it is 1 / 1.5 + 1,
            // about 1.67; multiplied by the raised 1.5 that makes 2.5, so the mark adds one plain
            // share of damage instead of doubling the raise as well.
            Player()->SetAtkDamageRate(CharacterBase::ATK_DAMAGE_RATE::SKILL,
                                       HIT_PH_DAMAGE_UP_RATE / (raised * DamageCtrl::FRACTION + 1) + 1);
        }
        Rno = RNO::INIT;
        shlFoxHunt = nullptr;
        shlHeart = nullptr;
        wipend = nullptr;
    }

    void OnCreateShl(const ShlClipList& clips) override
    {
        CharacterActBase::OnCreateShl(clips);
        // Only the first clip is looked at, and each call replaces the held shell. A batch that is
        // empty or begins with another kind of shell leaves null here, which is why Move tests the
        // shell before using it.
        shlFoxHunt = !clips.empty() && clips.front() ? clips.front()->ShlBase.As<ShlFoxHuntMove>() : nullptr;
    }

    void OnCreateVfx(const VfxClipList& clips) override
    {
        CharacterActBase::OnCreateVfx(clips);
        for (const auto& clip : clips)
        {
            // The whip is known by the name of its effect's node, whereas the stand-by compares
            // the sequence's effect name. The search ends at the first match.
            if (!clip || !clip->VfxObject || clip->VfxObject->GetNode()->Name != VFX_NAME_WHIP)
                continue;
            wipend = clip->VfxObject->GetNode()->FindDescendant("wp_15");
            break;
        }
    }

    void Move() override
    {
        CharacterActBase::Move();
        switch (Rno)
        {
        case RNO::INIT: Rno = RNO::LOOP_FIRST; break;
        case RNO::LOOP_FIRST:
            // The test for an existing heart keeps it to one, however long the whip goes on
            // reporting its hit. If no heart could be made, the next update tries again until the
            // step changes.
            if (shlFoxHunt && shlFoxHunt->IsHitWip && !shlHeart)
                HangHeart();
            if (Character()->MotionFrame() > END_COL_HUNT)
                Rno = RNO::CHECK_HIT;
            break;
        case RNO::CHECK_HIT:
            // ChooseTargets uses the whip shell without testing it, so this guard has to stay.
            if (shlFoxHunt)
                ChooseTargets();
            Rno = RNO::LOOP_SECOND;
            break;
        case RNO::LOOP_SECOND:
            if (Character()->MotionFrame() > END_VFX_HEART)
            {
                // The heart is told to finish through its own state machine and is not killed
                // here. Final sends the same signal, which covers an action cut short before this
                // frame.
                if (shlHeart && shlHeart->Fsm)
                    shlHeart->Fsm->SetParameter("IsActionEnd", true);
                Rno = RNO::EXIT;
            }
            break;
        case RNO::EXIT: break;
        }
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        const Ref<CharacterBase> caught = other.Unit.As<CharacterBase>();
        if (!caught)
            return false;
        // The snare is requested before the base class handles the hit. Anything that is not a
        // character has already been turned away above, without reaching the base handling.
        caught->InstantFlagReq |= CharacterBase::FORCE_TRAP;
        return CharacterActBase::OnAttack(mine, other);
    }

    void Final() override
    {
        // Both references are converted to the base type because a braced list needs a single
        // element type. Either may be null, if the whip never came or caught nobody.
        for (const Ref<ShlBase>& shell : {Ref<ShlBase>(shlFoxHunt), Ref<ShlBase>(shlHeart)})
        {
            if (shell && shell->Fsm)
                shell->Fsm->SetParameter("IsActionEnd", true);
        }
        // The mark is spent whether or not the blow struck anyone, also when the action is
        // interrupted. The member is emptied before the kill, so no reference to the dead
        // controller stays behind.
        if (shlctrlPH)
            std::exchange(shlctrlPH, nullptr)->Kill();
        // The list and the damage rate belong to the thief, not to this action, so both must be
        // restored here or they would carry over into its later attacks.
        Unit->CollisionManager->ExclusiveList.clear();
        Player()->SetAtkDamageRate(CharacterBase::ATK_DAMAGE_RATE::SKILL, 1);
        CharacterActBase::Final();
    }

private:
    void HangHeart()
    {
        if (ActParam->Shl.size() < 2 || !ActParam->Shl[1])
            return;
        // The node's position is in display space and has to be converted for a shell; the whip
        // shell's own position needs no conversion.
        const Vec3 at = wipend ? UnitUtil::FromDispPosition(wipend->Position()) : shlFoxHunt->Position;
        const Quat turn = wipend ? wipend->Rotation() : Unit->Rotation;
        const ShlSequence& entry = *ActParam->Shl[1];
        shlHeart = ShlBase::CreateShl(entry.ShlSetup, at, turn, entry.IntParam, Unit).As<ShlFoxHuntHeart>();
        if (shlHeart)
            shlHeart->wipend = wipend;
    }

    /// The blow may strike only those whom the whip caught, or nobody, and shows the heart only for a catch.
    void ChooseTargets()
    {
        const bool caught = shlFoxHunt->IsHitWip;
        auto& effects = ActParam->Motion0.Vfx;
        // Both outcomes write the creation type, so a NEVER set after a miss does not outlast the
        // next catch. The size test allows for a motion with fewer effects.
        for (const size_t entry : {VFX_ID_HEART, VFX_ID_HEARTBREAK})
        {
            if (entry < effects.size() && effects[entry])
                effects[entry]->CreateType =
                    caught ? VfxSequence::CREATE_TYPE::ON_FRAME : VfxSequence::CREATE_TYPE::NEVER;
        }
        auto& exclusive = Unit->CollisionManager->ExclusiveList;
        if (caught)
        {
            // A unit may be listed more than once among the whip's hits; the count keeps each one
            // single in the exclusive list.
            for (const Ref<CharacterBase>& unit : shlFoxHunt->HitUnitList)
            {
                if (unit && std::ranges::count(exclusive, Ref<UnitBase>(unit)) == 0)
                    exclusive.push_back(unit);
            }
        }
        else
        {
            // Naming only the thief shuts everybody else out. Leaving the list empty would not do,
            // since empty is the state Final restores for ordinary attacks.
            exclusive.push_back(Unit);
        }
        // The whip is dismissed only after its hit flag and hit list have been read.
        if (shlFoxHunt->Fsm)
            shlFoxHunt->Fsm->SetParameter("IsActionEnd", true);
    }
};

REFLECT(PlActFoxHuntStandby, PlActSkillStandby);
REFLECT(PlActFoxHuntAttack, CharacterActBase);
