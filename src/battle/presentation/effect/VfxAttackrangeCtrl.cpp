/*
 * Shows an attack range as a circle or a rectangle, with one effect handle serving both shapes.
 * InitCircle() or InitSquare() selects the shape through SwitchTo(), SetRange() stores the wanted
 * size, and Move() brings the shown size closer to it and places the effect. SetRange() has to
 * come after the init call, because starting a new effect sets all sizes back to 0.
 */
#include "battle/presentation/effect/VfxAttackrangeCtrl.h"

#include "battle/framework/GameMain.h"
#include "battle/framework/UnitUtil.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "core/math/MathExt.h"
#include "engine/render/Camera.h"

namespace vfx_attackrange_ctrl
{
constexpr float SmallestCircle = 0.001f;
// Both shapes are pushed away from the camera, so that units are drawn over them.
constexpr float CircleBillboardOffset = -15;
constexpr float SquareDepth = 12;
// The rectangle's effect is 4 long and 2 wide at scale 1.
constexpr float SquareLengthScale = 0.25f;
constexpr float SquareWidthScale = 0.5f;

/// Shrinking stops only at 0; an overshoot grows back in the next step.
float StepTowards(float shown, float wanted, float step)
{
    // With a step of 0.5 and 3 wanted, 2.9 grows to exactly 3, whereas 3.2 shrinks to 2.7 and
    // reaches 3 in the step after.
    if (wanted > shown)
        return std::min(shown + step, wanted);
    return wanted < shown ? std::max(shown - step, 0.0f) : shown;
}
} // namespace vfx_attackrange_ctrl

void VfxAttackrangeCtrl::InitCircle(Ref<UnitBase> parent, Vec3 offset, bool billboard, bool ignoreRotation)
{
    SwitchTo(DISP_TYPE::CIRCLE, VfxCircle);
    parentUnit = parent;
    posOfs = offset;
    ignoreUnitRotation = ignoreRotation;

    const auto node = vfxAttackRange->GetNode();
    // Without a parent the offset itself is the circle's place.
    node->SetPosition(UnitUtil::ToDispPosition(parent ? parent->Position + offset : offset));
    // Nothing shows until Move() gives the circle its first size.
    node->SetLocalScale(Vec3::Zero);
    if (billboard)
    {
        vfxAttackRange->FixedRotationType = VfxObject::FIXED_ROTATION_TYPE::BILLBOARD;
        vfxAttackRange->BillboardType = VfxObject::BILLBOARD_TYPE::OFFSET;
        vfxAttackRange->BillboardOffset = vfx_attackrange_ctrl::CircleBillboardOffset;
    }
}

void VfxAttackrangeCtrl::InitSquare(Ref<UnitBase> parent, int angle, float offset)
{
    // Returning before SwitchTo() leaves a shape that is already shown as it is.
    if (!parent)
        return;
    SwitchTo(DISP_TYPE::SQUARE, VfxSquare);
    parentUnit = parent;
    setAngle = static_cast<float>(angle);
    setOffset = offset;
    PlaceSquare();
}

void VfxAttackrangeCtrl::SetRange(float range, float width)
{
    setRange = range;
    setWidth = width;
}

void VfxAttackrangeCtrl::Move(float deltaTime60)
{
    // `AnimSpeed` is a rate per second: the division gives the change for one frame, and
    // `deltaTime60` multiplies it by the frames elapsed.
    const float step = AnimSpeed / GameMain::FPS * deltaTime60;
    dispRange = vfx_attackrange_ctrl::StepTowards(dispRange, setRange, step);
    dispWidth = vfx_attackrange_ctrl::StepTowards(dispWidth, setWidth, step);
    // Final() leaves the handle empty, and both placing methods go through it.
    if (!vfxAttackRange)
        return;
    if (dispType == DISP_TYPE::CIRCLE)
        PlaceCircle();
    else
        PlaceSquare();
}

void VfxAttackrangeCtrl::Final()
{
    std::exchange(vfxAttackRange, nullptr)->StopForce();
}

void VfxAttackrangeCtrl::SwitchTo(DISP_TYPE type, const std::string& vfxName)
{
    // Emptying the handle here is what makes the code below start the other shape's effect.
    if (dispType != type)
        std::exchange(vfxAttackRange, nullptr)->Stop();
    dispType = type;
    // A repeated init with the same shape keeps the running effect and its sizes, so the display
    // carries on from there instead of growing from 0 again.
    if (vfxAttackRange)
        return;
    vfxAttackRange = VfxSystem::Instance()->Play(vfxName);
    setRange = setWidth = dispRange = dispWidth = 0;
}

void VfxAttackrangeCtrl::PlaceCircle()
{
    Vec3 center = posOfs;
    if (parentUnit)
        center = parentUnit->Position + (ignoreUnitRotation ? posOfs : parentUnit->Rotation * posOfs);
    // Keeps the scale above zero while the shown range is still 0.
    const float radius = std::max(dispRange, vfx_attackrange_ctrl::SmallestCircle);
    const auto node = vfxAttackRange->GetNode();
    node->SetPosition(UnitUtil::ToDispPosition(center));
    node->SetLocalScale({radius, 1, radius});
}

void VfxAttackrangeCtrl::PlaceSquare()
{
    using namespace vfx_attackrange_ctrl;
    const auto camera = engine::Camera::Main();
    if (!parentUnit || !camera)
        return;
    // The angle is added to the parent's facing, so the rectangle turns with the unit.
    const Vec3 direction = Quat::AngleAxis(setAngle, Vec3::Up) * (parentUnit->Rotation * Vec3::Forward);
    const Vec3 nearEnd = UnitUtil::ToGamePlane(parentUnit->Position + direction * setOffset);
    // Only the far end depends on the shown range, so the rectangle grows away from the unit while
    // its near end stays at the offset.
    const Vec3 farEnd = UnitUtil::ToGamePlane(parentUnit->Position + direction * (setOffset + dispRange));
    const Vec3 view = camera->GetNode()->Forward();

    const auto node = vfxAttackRange->GetNode();
    node->SetRotation(SorvaneLibrary::MathExt::LookAtYX(Quat::Identity, view, farEnd - nearEnd));
    // The effect is placed by its middle: an offset of 1 and a shown range of 6 put the ends at 1
    // and 7, and the middle at 4.
    node->SetPosition((nearEnd + farEnd) * 0.5f + view * SquareDepth);
    // A shown range of 8 and width of 3 give scales of 2 and 1.5.
    node->SetLocalScale({dispRange * SquareLengthScale, 1, dispWidth * SquareWidthScale});
}
