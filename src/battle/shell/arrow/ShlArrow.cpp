/*
 * Handles the wall contact of straight arrows, where the base's response runs first and the arrow
 * is then left in the wall if it may stick, and turns a counter's arrow and its effects towards
 * the archer's target.
 */
#include "battle/shell/arrow/ShlArrow.h"

#include "battle/collision/arena/StickArrowWallCtrl.h"
#include "battle/presentation/sequence/VfxSequence.h"
#include "core/math/MathExt.h"

REFLECT(ShlArrow, ShlBase);
REFLECT(ShlSmashArrow, ShlBase);
REFLECT(ShlCounterArrow, ShlArrow);

namespace shl_arrow
{
void StickInWall(Ref<ShlBase> arrow, const BgHitInfo& wall)
{
    // The wall and the arrow must both allow it; some flights raise NO_STICK_ARROW when they hit.
    if (wall.IsArrowStick && !arrow->CheckFlag(ShlBase::NO_STICK_ARROW))
    {
        StickArrowWallCtrl::Instance()->StickArrowWall(arrow, wall);
    }
}
} // namespace shl_arrow

bool ShlArrow::OnScrPush(const BgHitInfo& wall)
{
    ShlBase::OnScrPush(wall);
    shl_arrow::StickInWall(this, wall);
    return true;
}

bool ShlSmashArrow::OnScrPush(const BgHitInfo& wall)
{
    ShlBase::OnScrPush(wall);
    shl_arrow::StickInWall(this, wall);
    return true;
}

void ShlCounterArrow::Init()
{
    ShlArrow::Init();
    if (const Ref<UnitBase> target = ParentUnit ? ParentUnit->TargetUnit() : nullptr)
    {
        Rotation = SorvaneLibrary::MathExt::LookAtYZ(Rotation, Vec3::Up, target->Position - Position);
        // The shown rotation is set as well, so the arrow appears aimed from the start.
        DispRotation = Rotation;
    }
}

void ShlCounterArrow::OnCreateVfx(const VfxClipList& clips)
{
    ShlArrow::OnCreateVfx(clips);
    for (const Shared<VfxClip>& clip : clips)
    {
        if (clip->VfxObject)
        {
            clip->VfxObject->GetNode()->SetRotation(Rotation);
        }
    }
}
