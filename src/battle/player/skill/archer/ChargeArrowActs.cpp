/*
 * Runs the two halves of Charge Arrow on the archer. The stance polls the skill's record for the
 * charge, swaps the charge effect and resizes the arrow in the hand when it changes, and on
 * leaving writes the charge to the fsm. The release then waits for a point in its motion and
 * creates a single shell from the state's first shell entry. The stance only displays the charge;
 * the counting itself is left to the record.
 */
#include "battle/character/CharacterActBase.h"
#include "battle/character/DeltaTimeCtrl.h"
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/framework/UnitUtil.h"
#include "battle/player/skill/archer/SkillParamChargeArrow.h"
#include "battle/presentation/effect/VfxHandle.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/arrow/ShlChargeArrow.h"
#include "battle/shell/framework/ShlBase.h"
#include "battle/shell/framework/ShlSequence.h"
#include "battle/shell/framework/ShlSetup.h"
#include "core/fsm/Fsm.h"

#include <algorithm>
#include <array>
#include <utility>

// Charge Arrow: the archer draws while its allies act, and lets go when the party's turn ends.

/// The stance, which shows the charge and leaves it in "ChargeTurn".
class PlActChargeArrowFootwork : public CharacterActBase
{
public:
    // The arrow effect has to be playing before ScaleArrow writes to it, and the count has to be
    // zero so that the first size is the one for no charge.
    void Init() override
    {
        CharacterActBase::Init();
        nTurnCount = 0;
        skillparam = Player()->GetSkillParam().As<SkillParamChargeArrow>();
        ShowShadow();
        arrowEfc = VfxSystem::Instance()->Play("efp_counterarrow_00");
        arrowEfc->SetConstraintTarget(Unit->FindTransform("R_Hand"));
        ScaleArrow();
    }

    void Move() override
    {
        CharacterActBase::Move();
        // Acting only on a change keeps the effect from restarting every frame.
        if (skillparam && skillparam->GetChargeTurn() != nTurnCount)
        {
            nTurnCount = skillparam->GetChargeTurn();
            // Charges 1 to 3 pick entries 0 to 2, so charge 2 plays "efp_chargelancewait_01". A
            // charge of 4 would keep the third effect and its arrow size, yet Final would still
            // hand on 4.
            if (nTurnCount >= 1 && nTurnCount <= std::ssize(ChargeEffects))
            {
                changeEffect(ChargeEffects.at(nTurnCount - 1));
                ScaleArrow();
            }
        }

        const Vec3 place = UnitUtil::ToDispPosition(Unit->Position);
        chargeEfc->GetNode()->SetPosition(place);
        shadowEfc->GetNode()->SetPosition(place);
        shadowEfc->GetNode()->SetRotation(UnitUtil::ToDispRotation(Unit->Rotation, 1));
        Player()->InstantFlag |= CharacterBase::CANNOT_DAIGOUREI;
    }

    // A shell counts as its parent unit, so an ally's arrow is treated like the ally itself. The
    // super armor has to be set before the base class handles the hit, or it would come too late
    // for it; hits from anyone else go through unchanged.
    bool OnDamage(HitInfo& mine, HitInfo& other) override
    {
        const Ref<ShlBase> shell = other.Unit.As<ShlBase>();
        if (std::ranges::count(Unit->FriendUnits(), shell ? shell->ParentUnit : other.Unit) > 0)
            Player()->InstantFlag |= CharacterBase::TEMPORARY_SUPER_ARMOR;
        return CharacterActBase::OnDamage(mine, other);
    }

    void Final() override
    {
        // Each handle is emptied as its effect is stopped, so the act keeps no reference to an
        // effect that has ended.
        for (VfxHandle* effect : {&chargeEfc, &shadowEfc, &arrowEfc})
            std::exchange(*effect, nullptr)->Stop();
        Fsm->SetParameter("ChargeTurn", nTurnCount);
        CharacterActBase::Final();
    }

private:
    static constexpr std::array ChargeEffects{"efp_chargelancewait_00", "efp_chargelancewait_01",
                                              "efp_chargelancewait_02"};

    /// Marks on the ground where the arrow will go.
    void ShowShadow()
    {
        constexpr Vec3 Scale{0.1f, 0.5f, 0.5f};
        constexpr float Depth = -15;
        shadowEfc = VfxSystem::Instance()->Play("efp_chargelanceshadow_00", Unit->GetNode(), Unit->DeltaTimeCtrl);
        shadowEfc->GetNode()->SetLocalScale(Scale);
        shadowEfc->SetFixedRotationType(VfxObject::FIXED_ROTATION_TYPE::BILLBOARD);
        shadowEfc->BillboardType = VfxObject::BILLBOARD_TYPE::OFFSET;
        shadowEfc->BillboardOffset = Depth;
    }

    // The size depends on both the skill level in the fsm and the charge. It replaces the earlier
    // scale instead of multiplying it: an ArrowSize of 1.5 gives 1.5 on every axis, whatever was
    // set before. Without tuning the arrow keeps its size.
    void ScaleArrow()
    {
        if (const auto tuning = Player()->GetSkillAdjustParam<ChargeArrowAdjustParam>())
            arrowEfc->ScaleOffset = Vec3{1, 1, 1} * tuning->Find(Fsm->GetIntParameter("Level"), nTurnCount).ArrowSize;
    }

    void changeEffect(const std::string& name)
    {
        // The old effect is stopped first, since its handle is overwritten on the next line.
        chargeEfc->Stop();
        chargeEfc = VfxSystem::Instance()->Play(name, Unit->GetNode(), Unit->DeltaTimeCtrl);
    }

    VfxHandle chargeEfc;
    VfxHandle shadowEfc;
    VfxHandle arrowEfc;
    Shared<SkillParamChargeArrow> skillparam;
    int nTurnCount = 0;
};

/// The release: shoots the state's first shell once the motion has got far enough.
class PlActChargeArrowCreateShl : public CharacterActBase
{
public:
    void Init() override
    {
        CharacterActBase::Init();
        m_Rno = RNO::WAIT_FIRE;
        Unit->Fsm->SetParameter("ToExecuteSkillSecond", true);
    }

    void Move() override
    {
        // The comparison is strict and the shot falls one Move later: frame 33 still waits, frame
        // 34 switches to FIRE, and the following Move creates the shell. END then does nothing,
        // which limits the act to one arrow.
        if (m_Rno == RNO::WAIT_FIRE && Player()->MotionFrame() > PRE_FRAME_FIRE)
        {
            m_Rno = RNO::FIRE;
        }
        else if (m_Rno == RNO::FIRE)
        {
            ShlBase::CreateShl(ActParam->Shl.at(0)->ShlSetup, Unit->Position, Unit->Rotation, {}, Unit);
            m_Rno = RNO::END;
        }
    }

private:
    enum class RNO
    {
        WAIT_FIRE,
        FIRE,
        END,
    };

    static constexpr float PRE_FRAME_FIRE = 33;

    RNO m_Rno = RNO::WAIT_FIRE;
};

REFLECT(PlActChargeArrowFootwork, CharacterActBase);
REFLECT(PlActChargeArrowCreateShl, CharacterActBase);
