/*
 * Places a wave's three effect sheets so that they face the camera, and gives its hit shells their
 * place and splash. PlaySheets starts the effects and places them through Billboard; FollowSheets
 * calls Billboard again to bring them to the wave's current Position and Rotation. SheetRotation
 * and SheetPosition do the geometry for both Billboard and GetMat, so a pose worked out without an
 * effect agrees with a placed one. Final stops whatever is still playing.
 */
#include "battle/shell/wave/ShlWave.h"

#include "battle/character/CharacterBase.h"
#include "battle/framework/UnitUtil.h"
#include "battle/framework/records/CharacterModelSetup.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "core/math/MathExt.h"
#include "engine/render/Camera.h"

REFLECT(ShlWave, ShlBase);

namespace shl_wave
{
// Without a main camera, world forward stands in, so GetMat still has an axis to work with.
Vec3 ViewAxis()
{
    const auto camera = engine::Camera::Main();
    return camera ? camera->GetNode()->Rotation() * Vec3::Forward : Vec3::Forward;
}
} // namespace shl_wave

void ShlWave::RideFront(ShlBase& hit)
{
    if (const Ref<ShlBase> wave = hit.ParentShl)
    {
        hit.Position = wave->Position;
        hit.Rotation = wave->Rotation;
    }
}

void ShlWave::SplashOn(CharacterBase& character)
{
    const auto setup = character.CharacterModelSetup();
    const float scale = setup ? setup->getVfxScale("efp_wnd01_24") : 1;
    if (const VfxHandle vfx = VfxSystem::Instance()->Play("efp_wnd01_24", character.GetNode()))
    {
        vfx->SetConstraintTarget(character.GetNode());
        vfx->GetNode()->SetLocalScale(Vec3::One * scale);
    }
}

void ShlWave::PlaySheets(const Sheets& sheets)
{
    const auto play = [this](const Sheet& sheet, engine::Mat4* pose) {
        VfxHandle vfx = VfxSystem::Instance()->Play(sheet.name, GetNode(), DeltaTimeCtrl);
        if (!vfx)
            return vfx;
        // Billboard answers the node's present pose when there is no main camera, so the node
        // needs a sensible pose before that call.
        vfx->GetNode()->SetPosition(UnitUtil::ToDispPosition(Vec3::Zero));
        vfx->GetNode()->SetRotation(UnitUtil::ToDispRotation(Rotation, 1));
        const engine::Mat4 placed = Billboard(vfx, sheet.rotX, sheet.offset);
        if (pose)
            *pose = placed;
        return vfx;
    };
    VfxLower = play(sheets.Lower, nullptr);
    // Set before playing, because a sheet that fails to play returns early and writes nothing
    // through its pose pointer.
    MatUpper = GetMat(MathExt::GetAxisZ(UnitUtil::ToDispRotation(Rotation, 1)), sheets.Upper.rotX, sheets.Upper.offset);
    VfxUpper = play(sheets.Upper, &MatUpper);
    VfxBubble = play(sheets.Bubble, nullptr);
}

void ShlWave::FollowSheets(const Sheets& sheets)
{
    if (VfxLower)
        Billboard(VfxLower, sheets.Lower.rotX, sheets.Lower.offset);
    // Without an upper effect, MatUpper keeps its last value.
    if (VfxUpper)
        MatUpper = Billboard(VfxUpper, sheets.Upper.rotX, sheets.Upper.offset);
    if (VfxBubble)
        Billboard(VfxBubble, sheets.Bubble.rotX, sheets.Bubble.offset);
}

void ShlWave::Final()
{
    ShlBase::Final();
    for (VfxHandle* vfx : {&VfxLower, &VfxUpper, &VfxBubble})
    {
        // The handle is emptied as the effect stops, so a second Final or a late FollowSheets
        // finds nothing to touch.
        if (*vfx)
            std::exchange(*vfx, nullptr)->Stop();
    }
}

Quat ShlWave::SheetRotation(Vec3 zDir, float rotX) const
{
    const Quat facing = UnitUtil::ToDispRotation(Rotation, 1);
    // The tilt stands on the left, so it applies after the sheet has been turned to the camera.
    return Quat::Euler(rotX, 0, 0) * MathExt::LookAtYZ(facing, -shl_wave::ViewAxis(), zDir);
}

Vec3 ShlWave::SheetPosition(float offset) const
{
    const Vec3 view = shl_wave::ViewAxis();
    const Vec3 at = UnitUtil::ToDispPosition(Position);
    // Cancels the wave's own depth and sets the sheet's: with a depth of 3 along the view and an
    // offset of -20, the point moves 17 further along the view and ends at depth 20.
    return at + view * (-engine::Dot(view, at) - offset);
}

engine::Mat4 ShlWave::Billboard(const VfxHandle& vfx, float rotX, float offset) const
{
    const Ref<engine::Node> node = vfx->GetNode();
    if (!engine::Camera::Main())
        return engine::Mat4::Compose(node->Position(), node->Rotation(), Vec3::One);
    const Quat rotation = SheetRotation(MathExt::GetAxisZ(UnitUtil::ToDispRotation(Rotation, 1)), rotX);
    const Vec3 placed = SheetPosition(offset);
    node->SetRotation(rotation);
    node->SetPosition(placed);
    return engine::Mat4::Compose(placed, rotation, Vec3::One);
}

engine::Mat4 ShlWave::GetMat(Vec3 zDir, float rotX, float offset) const
{
    return engine::Mat4::Compose(SheetPosition(offset), SheetRotation(zDir, rotX), Vec3::One);
}
