/*
 * Plays a wave's effect and turns and places it for the camera. Play starts the effect at the
 * display position of the game's origin, then passes it to Billboard, which overwrites that pose
 * from the camera's view and the shell's position. Without a camera the starting pose stands and
 * is what the caller gets.
 */
#include "battle/shell/framework/WaveSheet.h"

#include "battle/framework/UnitUtil.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/framework/ShlBase.h"
#include "core/math/MathExt.h"
#include "engine/render/Camera.h"

VfxHandle WaveSheet::Play(const ShlBase& shell, engine::Mat4* pose) const
{
    VfxHandle vfx = VfxSystem::Instance()->Play(Name, shell.GetNode(), shell.DeltaTimeCtrl);
    // When the effect does not start, `pose` is left untouched, so callers have to check the
    // handle before using it.
    if (!vfx)
        return vfx;
    vfx->GetNode()->SetPosition(UnitUtil::ToDispPosition(Vec3::Zero));
    vfx->GetNode()->SetRotation(UnitUtil::ToDispRotation(shell.Rotation, 1));
    const engine::Mat4 placed = Billboard(shell, vfx);
    if (pose)
        *pose = placed;
    return vfx;
}

engine::Mat4 WaveSheet::Billboard(const ShlBase& shell, const VfxHandle& vfx) const
{
    return Billboard(shell, vfx, RotX, Offset);
}

engine::Mat4 WaveSheet::Billboard(const ShlBase& shell, const VfxHandle& vfx, float rotX, float offset)
{
    const auto camera = engine::Camera::Main();
    const Ref<engine::Node> node = vfx->GetNode();
    if (!camera)
        return engine::Mat4::Compose(node->Position(), node->Rotation(), Vec3::One);
    const Vec3 view = camera->GetNode()->Rotation() * Vec3::Forward;
    const Quat facing = UnitUtil::ToDispRotation(shell.Rotation, 1);
    const Quat look = MathExt::LookAtYZ(facing, -view, MathExt::GetAxisZ(facing));
    const Quat rotation = Quat::Euler(rotX, 0, 0) * look;
    const Vec3 at = UnitUtil::ToDispPosition(shell.Position);
    const float depth = engine::Dot(view, at);
    // This cancels the shell's own depth along the view and leaves -offset, measured from the
    // display origin. With a depth of 12 and an offset of 3, the point moves by -15 and ends at
    // -3.
    const Vec3 placed = at + view * (-depth - offset);
    node->SetRotation(rotation);
    node->SetPosition(placed);
    return engine::Mat4::Compose(placed, rotation, Vec3::One);
}
