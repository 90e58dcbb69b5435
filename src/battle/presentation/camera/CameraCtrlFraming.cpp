// From the units and points that an act names to a box, and from that box to the camera's place and zoom.

#include "battle/character/CharacterBase.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/UnitUtil.h"
#include "battle/framework/records/UnitSetup.h"
#include "battle/presentation/camera/CameraCtrl.h"
#include "battle/stage/StageCtrl.h"
#include "engine/render/Camera.h"

namespace camera_ctrl_framing
{
constexpr float AddedPointSize = 0.1f;
/// Air around the target box.
constexpr float ZoomAllowance = 1.1f;

// Leaves y alone: the default borders have y at 0, so clamping it as well would flatten the point.
Vec3 ClampOnPlane(Vec3 point, Vec3 min, Vec3 max)
{
    return {engine::Clamp(point.x, min.x, max.x), point.y, engine::Clamp(point.z, min.z, max.z)};
}

/// How far a span must move to lie between two edges. For a span that is too long, both corrections add up.
float ShiftInside(float center, float halfLength, float min, float max)
{
    return std::max(0.0f, min - (center - halfLength)) + std::min(0.0f, max - (center + halfLength));
}
} // namespace camera_ctrl_framing

void CameraCtrl::SetCameraPos(const UnitList& units, Vec3 margin)
{
    SetCameraPos(EncapsulateAddPosList(GetBounds(units)), margin);
}

// Goes through the list overload, so a null unit yields a default box and is never dereferenced.
void CameraCtrl::SetCameraPos(Ref<UnitBase> unit, Vec3 margin)
{
    SetCameraPos(UnitList{unit}, margin);
}

void CameraCtrl::SetCameraPos(const std::vector<Vec3>& points, Vec3 margin)
{
    SetCameraPos(EncapsulateAddPosList(GetBounds(points)), margin);
}

// Builds the box from the current aspects so that AimAtTarget divides them out again. With scale
// 8, AspectH 1.5 and AspectV 0.7 the size is 24 by 11.2; half of that over the aspects gives 8 on
// both axes. A margin or an added point can only raise it.
void CameraCtrl::SetCameraPos(Vec3 center, float scale, Vec3 margin)
{
    SetCameraPos(EncapsulateAddPosList({center, Vec3{AspectH, 0, AspectV} * (2 * scale)}), margin);
}

// The other overloads end here. Points in AddTargetPosList are merged by those callers, so a box
// passed in directly doesn't include them. The margin goes onto the full size: a margin of 2
// leaves 1 on each side.
void CameraCtrl::SetCameraPos(engine::Bounds bounds, Vec3 margin)
{
    CameraTargetBounds = {bounds.Center, bounds.Size() + margin};
}

// The unit must not be null. Only its centre is held inside the outer border; the box around it,
// and the extra boxes, may reach past. Without a UnitSetup the radius is 1, which makes a box 2
// wide.
engine::Bounds CameraCtrl::GetBounds(Ref<UnitBase> unit) const
{
    const Vec3 center = ClampToOuterBorder(TargetModelCenter ? unit->ModelCenterPos : unit->CameraCenterPos);
    const float radius = unit->UnitSetup ? unit->UnitSetup->BoundingSphereSize : 1;
    engine::Bounds bounds{center, Vec3::One * (2 * radius)};

    const auto character = unit.As<CharacterBase>();
    if (FitBoundingTrans || (character && character->IsBossSize()))
    {
        for (const auto& extra : unit->BoundingTransList)
            bounds.Encapsulate(engine::Bounds{extra.Bounds.Center, extra.Bounds.Size});
    }
    return bounds;
}

engine::Bounds CameraCtrl::GetBounds(const UnitList& units) const
{
    // Stays empty until the first non-null unit, so the default box is returned only when there is
    // none and never widens a real one.
    std::optional<engine::Bounds> all;
    for (const auto& unit : units)
    {
        if (unit && all)
            all->Encapsulate(GetBounds(unit));
        else if (unit)
            all = GetBounds(unit);
    }
    return all.value_or(engine::Bounds{});
}

// Needs at least one point, as at(0) throws on an empty vector. The box starts at the first point
// with no size, so nothing but the points given can stretch it.
engine::Bounds CameraCtrl::GetBounds(const std::vector<Vec3>& points) const
{
    engine::Bounds bounds{ClampToOuterBorder(points.at(0)), Vec3::Zero};
    for (const Vec3& point : points)
        bounds.Encapsulate(ClampToOuterBorder(point));
    return bounds;
}

engine::Bounds CameraCtrl::EncapsulateAddPosList(engine::Bounds bounds) const
{
    for (const Vec3& point : AddTargetPosList)
        bounds.Encapsulate(engine::Bounds{point, Vec3::One * camera_ctrl_framing::AddedPointSize});
    return bounds;
}

Vec3 CameraCtrl::PutInArea(Vec3 point) const
{
    return camera_ctrl_framing::ClampOnPlane(point, InnerBorderMin, InnerBorderMax);
}

Vec3 CameraCtrl::ClampToOuterBorder(Vec3 point) const
{
    return camera_ctrl_framing::ClampOnPlane(point, OuterBorderMin, OuterBorderMax);
}

Vec3 CameraCtrl::WorldToScreenPointWithoutQuake(Vec3 point) const
{
    return CameraComponent->WorldToScreenPoint(point) + Vec3{BeforeQuakeDiff.x, BeforeQuakeDiff.y, 0};
}

// Without a request the interface shares keep their last values, but the aspects are still
// refreshed. Shares of 0.15 at the top and bottom leave AspectV at 0.7. The two must add up to
// less than 1, because AimAtTarget divides by AspectV.
void CameraCtrl::UpdateDispArea()
{
    if (CameraSequence)
    {
        const bool isBoss = StageCtrl::Instance()->IsBoss;
        switch (CameraSequence->DispArea)
        {
        case DISP_AREA::FULL:
            CurrentDispAreaTop = DispAreaTopFull;
            CurrentDispAreaBottom = DispAreaBottomFull;
            break;
        case DISP_AREA::STANDBY:
            CurrentDispAreaTop = isBoss ? DispAreaTopStandbyBoss : DispAreaTopStandby;
            CurrentDispAreaBottom = DispAreaBottomStandby;
            break;
        case DISP_AREA::BATTLE:
            CurrentDispAreaTop = isBoss ? DispAreaTopBattleBoss : DispAreaTopBattle;
            CurrentDispAreaBottom = DispAreaBottomBattle;
            break;
        }
    }
    AspectH = CameraComponent->Aspect();
    AspectV = 1 - CurrentDispAreaTop - CurrentDispAreaBottom;
}

// The order matters: the border limits the zoom, and the fitted zoom gives the half lengths that
// KeepInsideBorders shifts. Smoothing then eases towards the finished values, and PlaceCamera
// comes last to show them.
void CameraCtrl::FollowTarget()
{
    UpdateBorder();
    AimAtTarget();
    FitZoomToBorder();
    KeepInsideBorders();
    // The target belongs in the middle of the band that the interface leaves free.
    CorrectPos.z += CorrectScale * (CurrentDispAreaTop - CurrentDispAreaBottom);
    MoveQuake();
    SmoothZoom();
    SmoothPosition();
    PlaceCamera();
}

void CameraCtrl::UpdateBorder()
{
    if (!CameraSequence)
        return;
    const bool isFull = CameraSequence->BgDispBorder == BG_DISP_BORDER::FULL;
    CurrentBorderMin = isFull ? OuterBorderMin : InnerBorderMin;
    CurrentBorderMax = isFull ? OuterBorderMax : InnerBorderMax;
    // The border is copied afresh on each call, so this growth follows the target's top edge and
    // shrinks back with it.
    if (!isFull && ForceBgDispBorderFull)
        CurrentBorderMax.z = std::max(CurrentBorderMax.z, CameraTargetBounds.Max().z);
}

void CameraCtrl::AimAtTarget()
{
    // The axis that needs more room decides. Extents of 9 by 4.2 with aspects 1.5 and 0.7 need 6
    // on both.
    CameraScale = std::max(CameraTargetBounds.Extents.x / AspectH, CameraTargetBounds.Extents.z / AspectV);
    CorrectPos = CameraTargetBounds.Center;
    CorrectScale = std::min({std::max(CameraScale, CameraScaleMin), CameraScaleMax, OuterBorderMax.x});
    // Applied after the limits above, so quakes and the allowance may exceed CameraScaleMax.
    // Offsets compound: two quakes of 0.1 widen the view by 1.21.
    for (const Shared<QuakeWork>& work : QuakeWorkList)
        CorrectScale *= 1 + work->qlTranslateOfs;
    CorrectScale *= camera_ctrl_framing::ZoomAllowance;
}

// Caps the zoom on the axis where the view is longer. The border's maximum serves as its half
// length, which relies on borders centred on zero. For a wide view with AspectH 1.6 and a border
// of 10, the cap is 6.25.
void CameraCtrl::FitZoomToBorder()
{
    if (AspectV <= AspectH)
    {
        if (AspectH > Negligible)
            CorrectScale = std::min(CorrectScale, CurrentBorderMax.x / AspectH);
    }
    else if (AspectV > Negligible && AspectV * CorrectScale >= CurrentBorderMax.z)
    {
        // The view also loses width, so it gives way towards the middle of the arena.
        const float fitted = CurrentBorderMax.z / AspectV;
        // Must run before CorrectScale is overwritten, since the step is the half width lost. With
        // a fitted zoom of 12.5 instead of 14.5 and AspectH 0.5, x moves by 1.
        CorrectPos.x = engine::MoveTowards(CorrectPos.x, 0.0f, (CorrectScale - fitted) * AspectH);
        CorrectScale = fitted;
    }
}

void CameraCtrl::KeepInsideBorders()
{
    using camera_ctrl_framing::ShiftInside;
    CorrectPos.x += ShiftInside(CorrectPos.x, CorrectScale * AspectH, CurrentBorderMin.x, CurrentBorderMax.x);
    CorrectPos.z += ShiftInside(CorrectPos.z, CorrectScale * AspectV, CurrentBorderMin.z, CurrentBorderMax.z);
    // Even what lies behind the interface must be scenery.
    CorrectPos.z += ShiftInside(CorrectPos.z, CorrectScale, OuterBorderMin.z, OuterBorderMax.z);
}

void CameraCtrl::SmoothZoom()
{
    if (LerpZoomLinear)
    {
        // A fixed step per call, not scaled by frame time. It stops at the target when zooming in;
        // a wider target is taken at once.
        CurrentScale = std::max(CurrentScale - LerpZoom, CorrectScale);
        return;
    }
    const float gap = std::abs(CorrectScale - CurrentScale);
    // Tiny differences are left standing, so the zoom doesn't creep after every small change of
    // the box.
    if (gap < CameraScaleSmoothingRangeMin)
        return;
    const float urgency = engine::InverseLerp(CameraScaleSmoothingRangeMin, CameraScaleSmoothingRangeMax, gap);
    // CameraScaleSmoothingRangeMin doubles as the slowest share of LerpZoom. With the default
    // ranges and LerpZoom 0.2, a gap of 1.025 gives urgency 0.5 and speed 0.105.
    const float speed = engine::Lerp(LerpZoom * CameraScaleSmoothingRangeMin, LerpZoom, urgency);
    CurrentScale = engine::Lerp(CurrentScale, CorrectScale, speed * GameMain::DeltaTime60());
}

void CameraCtrl::SmoothPosition()
{
    // Full speed after a target that runs away; less for one that is near or coming back.
    const Vec3 gap = CorrectPos - CurrentPos;
    float urgency = engine::InverseLerp(CameraSmoothingRangeMin, CameraSmoothingRangeMax, gap.Length());
    // A target moving sideways to the gap or back towards the camera gets urgency 0, which still
    // leaves CameraSmoothingMinSpeed of LerpSpeed. For a resting target distance alone counts.
    if (TargetVelocity.Length() > Negligible)
        urgency *= std::max(0.0f, engine::Dot(gap.Normalized(), TargetVelocity.Normalized()));
    const float speed = engine::Lerp(LerpSpeed * CameraSmoothingMinSpeed, LerpSpeed, urgency);
    CurrentPos = engine::Lerp(CurrentPos, CorrectPos, speed * GameMain::DeltaTime60());
}

void CameraCtrl::PlaceCamera()
{
    // The quake is added only to the shown position. Stored in CurrentPos, it would feed into the
    // next frame's smoothing.
    const Vec3 shown = CurrentPos + QuakeDiff;
    CameraObject->SetLocalPosition({shown.x, DEF_CAM_HEIGHT, shown.z});
    CameraComponent->OrthographicSize = CurrentScale;
    // Measured after the new zoom is set, so the pixels match this frame's view.
    // WorldToScreenPointWithoutQuake adds this back to cancel the shake.
    BeforeQuakeDiff = CameraComponent->WorldToScreenPoint(UnitUtil::ToDispPosition(shown)) -
                      CameraComponent->WorldToScreenPoint(UnitUtil::ToDispPosition(CurrentPos));
}
