// The water dragon's armour of ice pieces, and the damage rate that it gives.
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/character/joint/JointAttach.h"
#include "battle/enemy/boss/em004/Em004.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/UnitUtil.h"
#include "battle/framework/records/CharacterModelSetup.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "core/audio/AudioSystem.h"
#include "core/math/MathExt.h"

#include <bit>

namespace em004_ice
{
using Point = Em004::FrozenAttachPoint;

/// The groups of pieces that a hit from each side shatters; the bands overlap at their borders.
struct Band
{
    float From;
    float To;
    int Mask;
};
constexpr std::array Bands = {
    Band{0, 40, Em004::HEAD | Em004::NECK_02 | Em004::NECK_03},
    Band{350, 360, Em004::HEAD | Em004::NECK_02 | Em004::NECK_03},
    Band{30, 115, Em004::L_ELBOW | Em004::L_ARM},
    Band{105, 180, Em004::L_Ankle | Em004::L_Knee},
    Band{150, 215, Em004::TAIL_01 | Em004::TAIL_02 | Em004::TAIL_03 | Em004::TAIL_04},
    Band{210, 285, Em004::R_Ankle | Em004::R_Knee},
    Band{280, 360, Em004::R_ELBOW | Em004::R_ARM},
};
// Added to the hit angle before the bands are read, so the bands are turned 20 degrees from the
// boss's own facing. A hit straight ahead, at 0, is looked up at 20 and finds the head and neck;
// one straight behind, at 180, is looked up at 200 and finds the tail.
constexpr float AngleShift = 20;
constexpr float BigchefLift = 0.25f;

Point PointOfSlot(int slot)
{
    return static_cast<Point>(1 << slot);
}
} // namespace em004_ice

// A stopped piece counts as gone at once, even if its effect still reports itself busy. Hidden
// pieces are not live either, because their node is inactive.
bool Em004::IceManager::IsLive(size_t slot) const
{
    if (slot >= dynamicIceList.size() || stopped[slot])
        return false;
    const VfxHandle& piece = dynamicIceList[slot];
    return piece && piece->IsBusy && piece->GetNode()->IsActive();
}

bool Em004::IceManager::IsAnyPlaying() const
{
    return LiveMask() != 0;
}

int Em004::IceManager::LiveCount() const
{
    return std::popcount(static_cast<unsigned>(LiveMask()));
}

// Bit n stands for slot n, the same layout as the attach point values, so the result can be
// combined directly with point masks. Slots 0 and 3 live give 1 | 8 = 9, and LiveCount then
// returns 2.
int Em004::IceManager::LiveMask() const
{
    int mask = 0;
    for (size_t slot = 0; slot < dynamicIceList.size(); ++slot)
    {
        if (IsLive(slot))
            mask |= 1 << slot;
    }
    return mask;
}

// The handle stays in its slot; it is the stopped flag that makes IsLive turn false.
void Em004::IceManager::StopPiece(size_t slot)
{
    if (slot < dynamicIceList.size() && dynamicIceList[slot])
        dynamicIceList[slot]->Stop();
    stopped[slot] = true;
}

void Em004::IceManager::SpawnIceAllOver()
{
    // Emptying the list first matters: SpawnPinPointIce leaves a live piece alone, so old pieces
    // would otherwise survive instead of being replaced.
    ClearIceList();
    dynamicIceList.assign(maxIceNum, nullptr);
    for (int slot = 0; slot < maxIceNum; ++slot)
        SpawnPinPointIce(em004_ice::PointOfSlot(slot), 1, true);
    AudioSystem::Instance()->Play(attachIceSEName);
    em.OffBurning();
    em.OffKokuen();
}

void Em004::IceManager::SpawnPinPointIce(FrozenAttachPoint point, float scale, bool ignoreParentScale)
{
    // ClearIceList leaves the list with no slots at all, so it has to grow before a slot is
    // indexed below.
    if (dynamicIceList.size() < static_cast<size_t>(maxIceNum))
        dynamicIceList.resize(maxIceNum);
    const int slot = em.frozenAttachPointIndex.at(point);
    if (IsLive(slot))
        return;
    VfxHandle& held = dynamicIceList[slot];
    // The slot is emptied before the old piece is stopped. If one of the checks below then gives
    // up, the slot stays null and simply counts as having no ice.
    if (const VfxHandle stale = std::exchange(held, nullptr))
        stale->Stop();

    const Shared<JointAttach> table = em.CharacterModelSetup()->IceVfxAttach;
    if (!table || static_cast<size_t>(slot) >= table->GetList().size())
        return;
    const Shared<JointAttachData>& entry = table->GetList()[slot];
    const Ref<engine::Node> joint = entry ? em.FindTransform(entry->JointName) : nullptr;
    if (!joint)
        return;
    const VfxHandle piece = VfxSystem::Instance()->Play(attachIceFbxName, joint, em.DeltaTimeCtrl, false);
    if (!piece)
        return;
    piece->SetConstraintTarget(joint);
    piece->IgnoreParentScale = ignoreParentScale;
    piece->PositionOffset = entry->Offset;
    piece->RotationOffset = Quat::Euler(entry->Rotation);
    piece->ScaleOffset = Vec3::One * scale;
    // The handle and the flag must both be set before the defence value is worked out, since that
    // counts pieces through IsLive and would miss this one.
    held = piece;
    stopped[slot] = false;
    UpdateIsAllIceBroken();
    em.DefenceCalculate_.CalculateDefenceValue();
    // While the boss is a bigchef the piece follows the hip instead of its own joint, and its
    // offset is replaced by a lift of a quarter of the scale: a BigChefScale of 2 raises it by
    // 0.5.
    if (em.IsBigchef() && em.StatusManager && em.Hip)
    {
        piece->SetConstraintTarget(em.Hip);
        piece->PositionOffset = {0, em.CharacterModelSetup()->BigChefScale * em004_ice::BigchefLift, 0};
    }
}

// A piece that was stopped is still returned, so a handle that is not null does not prove that the
// ice is live.
VfxHandle Em004::IceManager::GetWrappingIce(FrozenAttachPoint point) const
{
    const int slot = em.frozenAttachPointIndex.at(point);
    return static_cast<size_t>(slot) < dynamicIceList.size() ? dynamicIceList[slot] : nullptr;
}

void Em004::IceManager::DestroyPinPointIce(int mask)
{
    // On high graphics each piece stopped gets its own burst; on lower levels one burst and one
    // sound serve the whole call.
    const bool isHigh = GameMain::GetGraphicsLevel() == GRAPHICS_LEVEL::HIGH;
    bool anyStopped = false;
    for (int slot = 0; slot < maxIceNum && static_cast<size_t>(slot) < dynamicIceList.size(); ++slot)
    {
        if ((mask & (1 << slot)) == 0 || !dynamicIceList[slot])
            continue;
        StopPiece(slot);
        anyStopped = true;
        if (isHigh)
            SpawnDestroyedIceVfx();
    }
    if (anyStopped && !isHigh)
        SpawnDestroyedIceVfx();
    // Worked out once after the loop, when the stopped flags already exclude the pieces just
    // broken.
    em.DefenceCalculate_.CalculateDefenceValue();
}

// Takes live pieces only and plays one burst for each, whatever the graphics level.
void Em004::IceManager::BreakAllIce()
{
    for (size_t slot = 0; slot < dynamicIceList.size(); ++slot)
    {
        if (!IsLive(slot))
            continue;
        SpawnDestroyedIceVfx();
        StopPiece(slot);
    }
}

bool Em004::IceManager::CanBreakedIce(const HitInfo& mine) const
{
    return !mine.IsMagicDamage && !em.IsBigchef();
}

void Em004::IceManager::BreakIceSequence(HitInfo& mine, HitInfo& other)
{
    if (!getAttackedPlayer(other))
        return;
    const Vec3 from = UnitUtil::ToDispPosition(em.Position);
    // The whole direction counts, height included: a hit that lands high on the boss's front is measured well
    // round from its face, and shatters the pieces of that band rather than those of the head.
    const Vec3 toHit = mine.Position - from;
    const Vec3 direction = toHit.Normalized();
    float angle = engine::Angle(MathExt::GetAxisZ(em.Rotation), direction);
    // The angle between two vectors is at most 180 and has no side, so hits on the side of the
    // positive X axis are mirrored to the upper half: 90 there becomes 270.
    if (engine::Dot(direction, MathExt::GetAxisX(em.Rotation)) > 0)
        angle = 360 - angle;
    if (!CanBreakedIce(mine))
        return;
    CheckDestroyIce(angle, toHit.Length());
}

void Em004::IceManager::CheckDestroyIce(float angle, float /*distance*/)
{
    float shifted = angle + em004_ice::AngleShift;
    // Brings the sum back into the range of the bands: 350 + 20 = 370 becomes 10, which is in the
    // head's band.
    if (shifted >= 360)
        shifted = std::fmod(shifted, 360.0f);
    // Once nothing outside BodyPoints is live, the direction no longer matters and any hit that
    // gets here goes to the body pieces.
    if (IsBrokenExceptBody())
    {
        DestroyPinPointIce(BodyPoints);
        return;
    }
    int mask = 0;
    // Every matching band adds its pieces, so a hit near a border breaks both groups: a shifted
    // angle of 110 takes the left elbow and arm as well as the left ankle and knee.
    for (const em004_ice::Band& band : em004_ice::Bands)
    {
        if (IsWhileAngle(shifted, band.From, band.To))
            mask |= band.Mask;
    }
    DestroyPinPointIce(mask);
}

bool Em004::IceManager::IsBrokenExceptBody() const
{
    return (LiveMask() & ~BodyPoints) == 0;
}

void Em004::IceManager::SpawnDestroyedIceVfx()
{
    const Vec3 scale = em.CharacterModelSetup()->FreezeScale3Vec;
    VfxSystem::Instance()->Play(breakedIceFbxName, em.DispPosition, em.DispRotation,
                                VfxObject::WithoutZeroScale(scale));
    AudioSystem::Instance()->Play(breakedIceSEName);
}

void Em004::IceManager::ClearIceList()
{
    for (const VfxHandle& piece : std::exchange(dynamicIceList, {}))
    {
        if (piece)
            piece->Stop();
    }
    stopped.fill(false);
}

void Em004::IceManager::Hide(int& liveMask)
{
    for (size_t slot = 0; slot < dynamicIceList.size(); ++slot)
    {
        const VfxHandle& piece = dynamicIceList[slot];
        if (!piece)
            continue;
        // Must be read before the node is switched off, because IsLive would then say no. Bits are
        // only added, so a second call before Restore keeps what the first one recorded.
        if (IsLive(slot))
            liveMask |= 1 << slot;
        piece->GetNode()->SetActive(false);
    }
}

// Pieces are made anew rather than shown again: a hidden piece is not live, so the spawn stops it
// and fills its slot. Clearing the mask keeps a later call from bringing the same ice back.
void Em004::IceManager::Restore(int& liveMask)
{
    for (int slot = 0; slot < maxIceNum; ++slot)
    {
        if ((liveMask & (1 << slot)) != 0)
            SpawnPinPointIce(em004_ice::PointOfSlot(slot), 1, true);
    }
    liveMask = 0;
}

// Blends linearly between the two rates by the share of slots with live ice: none gives
// LowerstDamageRate, half gives the midpoint, and all give BastDamageRate.
void Em004::DefenceCalculate::CalculateDefenceValue()
{
    const int live = em.IceManager_.LiveCount();
    const float share = live == 0 ? 0 : std::clamp(static_cast<float>(live) / maxIceNum, 0.0f, 1.0f);
    em.SetDefDamageRate(CharacterBase::DEF_DAMAGE_RATE::CHARACTER,
                        LowerstDamageRate + (BastDamageRate - LowerstDamageRate) * share);
}
