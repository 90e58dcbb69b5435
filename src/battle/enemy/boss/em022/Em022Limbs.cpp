// The golem's limbs leaving the body and coming back: the limbs fly off from their joints as units of their own, with
// the arrows and ailments that they carry, and come back hiding their units again.
#include "battle/collision/status/StatusManager.h"
#include "battle/enemy/boss/em022/Em022.h"
#include "battle/enemy/boss/em022/Em022Limb.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/UnitManager.h"
#include "battle/framework/UnitUtil.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "core/audio/AudioSystem.h"
#include "core/math/MathExt.h"

namespace em022_limbs
{
// The order has to match LimbUnits, RingTransList and the limb bits, because one index serves them
// all: index 2 is the right leg, with bit 1 << 2 = 4.
const std::array<std::string, Em022::LimbNum> LimbBones = {"R_Arm", "L_Arm", "R_Leg", "L_Leg"};

/// Plays a copy of each arrow stuck at a bone of `from` at the bone of the same name on `to`.
void MoveArrows(const UnitBase& from, UnitBase& to)
{
    // The source list is only read, so the original arrows stay in it. An arrow is skipped when
    // its handle is empty, when it has no attach target, or when `to` has no bone of that name.
    for (const VfxHandle& arrow : from.ArrowList)
    {
        const Ref<engine::Node> bone = arrow ? arrow->AttachTarget : nullptr;
        if (!bone)
            continue;
        const Ref<engine::Node> target = to.FindTransform(bone->Name);
        if (!target)
            continue;
        const VfxHandle copy = VfxSystem::Instance()->Play(arrow->GetNode()->Name);
        if (!copy)
            continue;
        copy->SetAttachTarget(target);
        // The offsets carry over unchanged because the new bone is the namesake of the old one.
        copy->PositionOffset = arrow->PositionOffset;
        copy->RotationOffset = arrow->RotationOffset;
        copy->IgnoreParentScale = true;
        to.ArrowList.push_back(copy);
    }
}
} // namespace em022_limbs

void Em022::SetRightArmUnit(Ref<Em022Limb> unit)
{
    LimbUnits[0] = unit;
}

void Em022::SetLeftArmUnit(Ref<Em022Limb> unit)
{
    LimbUnits[1] = unit;
}

void Em022::SetRightLegUnit(Ref<Em022Limb> unit)
{
    LimbUnits[2] = unit;
}

void Em022::SetLeftLegUnit(Ref<Em022Limb> unit)
{
    LimbUnits[3] = unit;
}

// Sorts limb units from the active enemies and the idle line into their slots. A unit found in
// both lists lands in the same slot twice, which changes nothing; of two units for one slot, the
// later wins.
void Em022::SearchLimbUnits()
{
    UnitList candidates = GameMain::Instance()->Enemies();
    for (const Ref<UnitBase>& unit : UnitManager::Instance()->UnitsOf(UnitManager::MOVE_LINE::ENEMY_IDLE))
        candidates.push_back(unit);
    for (const Ref<UnitBase>& unit : candidates)
    {
        const Ref<Em022Limb> limb = unit.As<Em022Limb>();
        if (!limb)
            continue;
        if (limb->IsRightArm())
            SetRightArmUnit(limb);
        else if (limb->IsLeftArm())
            SetLeftArmUnit(limb);
        else if (limb->IsRightLeg())
            SetRightLegUnit(limb);
        else if (limb->IsLeftLeg())
            SetLeftLegUnit(limb);
        limb->BodyUnit = Ref<Em022>(this);
    }
}

void Em022::BreakLimb(bool forceFinalMode)
{
    if (IsFreeze())
        return;
    const Em022AdjustParam::_LimbBreakParam& breaking = AdjustParam->CommonParam.LimbBreakParam;
    bool broke = false;
    for (size_t index = 0; index < LimbNum; ++index)
    {
        const Ref<Em022Limb>& limb = LimbUnits[index];
        // A limb needs both a unit and its bit in LimbUnitFlag to fly off. With a flag of 5
        // (binary 0101), the right arm and the right leg go and the left ones are passed over.
        if (!limb || (LimbUnitFlag & (1 << index)) == 0)
            continue;
        const Ref<engine::Node>& ring = RingTransList[index];
        // The ring's position is in display space and has to be converted for the unit. Without a
        // ring the limb starts from the body's own position.
        const Vec3 position = ring ? UnitUtil::FromDispPosition(ring->Position()) : Position;
        // A tuning list with fewer than four angles is allowed: the remaining limbs get 0 and fly
        // straight along the body's facing.
        const float angle = index < breaking.Angle.size() ? breaking.Angle[index] : 0;
        const Vec3 direction = MathExt::GetAxisZ(Rotation * Quat::Euler(0, angle, 0));
        limb->Appear(position, Rotation, direction * breaking.Speed, breaking.Friction, PersonalTuning.LimbWaitingTime,
                     PersonalTuning.LimbMovePreviously, forceFinalMode);
        LimbRendererFlag |= 1 << index;
        em022_limbs::MoveArrows(*this, *limb);
        if (const Ref<engine::Node> bone = FindTransform(em022_limbs::LimbBones[index]))
            AddIgnoreVfxTransList(bone);
        if (IsPoison())
            limb->OnPoison();
        if (StatusManager && limb->StatusManager)
        {
            // Step 2 is tested first, so the limb takes over the further stage if both tests hold.
            if (StatusManager->IsFreezeStep2())
                limb->StatusManager->OnFreezeStep2();
            else if (StatusManager->IsFreezeStep1())
                limb->StatusManager->OnFreezeStep1();
        }
        broke = true;
    }
    // Played after the loop so that several limbs breaking together make one sound. It stays
    // silent if no limb left or if the final mode was forced.
    if (broke && !forceFinalMode)
        AudioSystem::Instance()->Play("cast_em_022_break_01");
}

void Em022::UniteLimb()
{
    // LimbUnitFlag is not consulted here, unlike in BreakLimb, because dead limbs have to be
    // handled too.
    for (size_t index = 0; index < LimbNum; ++index)
    {
        const Ref<Em022Limb>& limb = LimbUnits[index];
        if (!limb)
            continue;
        // Clears this limb's bit alone: with all four off, index 1 turns 15 into 13.
        LimbRendererFlag &= ~(1 << index);
        // A dead limb hands over its sparks but not its arrows, and its bone stays on the list of
        // bones that effects ignore.
        if (limb->IsDead)
        {
            const Ref<engine::Node> joint = FindTransform(limb->CenterTransName);
            for (VfxHandle& spark : limb->DeadSparkVfx)
            {
                if (!spark)
                    continue;
                if (joint)
                    spark->SetAttachTarget(joint);
                // The exchange empties the limb's handle, so the spark ends up in the body's list
                // alone. This happens even if the joint was not found, in which case the spark
                // keeps its old attach target.
                LimbDeadSparkVfx.push_back(std::exchange(spark, nullptr));
            }
        }
        else
        {
            if (const Ref<engine::Node> bone = FindTransform(em022_limbs::LimbBones[index]))
                RemoveIgnoreVfxTransList(bone);
            em022_limbs::MoveArrows(*limb, *this);
        }
        // Hiding comes last because the sparks and arrows above are still read from the limb.
        limb->HideUnit();
    }
}
