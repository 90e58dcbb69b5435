#include "battle/shell/enemy/hellfire/ShlHellFire.h"

#include "battle/character/CharacterBase.h"
#include "battle/framework/UnitUtil.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "core/math/MathExt.h"
#include "engine/render/Camera.h"

REFLECT(ShlHellFire, ShlBase);

namespace shl_hell_fire
{
struct Sheet
{
    const char* name;
    float rotX;
    float offset;
};

constexpr Sheet Lower{"efp_wnd01_64", 0, -30};
constexpr Sheet Upper{"efp_wnd01_65", 30, -15};
constexpr Sheet Bubble{"efp_wnd01_63", 30, 16};
} // namespace shl_hell_fire

void ShlHellFire::Init()
{
    using namespace shl_hell_fire;
    ShlBase::Init();
    const auto play = [this](const Sheet& sheet, engine::Mat4* pose) {
        VfxHandle vfx = VfxSystem::Instance()->Play(sheet.name, GetNode(), DeltaTimeCtrl);
        if (!vfx)
            return vfx;
        vfx->GetNode()->SetPosition(UnitUtil::ToDispPosition(Vec3::Zero));
        vfx->GetNode()->SetRotation(UnitUtil::ToDispRotation(Rotation, 1));
        const engine::Mat4 placed = Billboard(vfx, sheet.rotX, sheet.offset);
        if (pose)
            *pose = placed;
        return vfx;
    };
    VfxLower = play(Lower, nullptr);
    MatUpper = engine::Mat4::Compose(Vec3::Zero, UnitUtil::ToDispRotation(Rotation, 1), Vec3::One);
    VfxUpper = play(Upper, &MatUpper);
    VfxBubble = play(Bubble, nullptr);
    // The wall's axis is the facing it was made with, laid on the game plane.
    MatCnv = engine::Mat4::Compose(Vec3::Zero, Rotation, Vec3::One);
    Position = Vec3::Zero;
}

void ShlHellFire::MoveAfter()
{
    using namespace shl_hell_fire;
    ShlBase::MoveAfter();
    // The sheets keep to the wall as it sweeps.
    if (VfxLower)
        Billboard(VfxLower, Lower.rotX, Lower.offset);
    if (VfxUpper)
        MatUpper = Billboard(VfxUpper, Upper.rotX, Upper.offset);
    if (VfxBubble)
        Billboard(VfxBubble, Bubble.rotX, Bubble.offset);
}

void ShlHellFire::Final()
{
    ShlBase::Final();
    for (VfxHandle* vfx : {&VfxLower, &VfxUpper, &VfxBubble})
    {
        if (*vfx)
            std::exchange(*vfx, nullptr)->Stop();
    }
}

engine::Mat4 ShlHellFire::Billboard(const VfxHandle& vfx, float rotX, float offset) const
{
    const auto camera = engine::Camera::Main();
    const Ref<engine::Node> node = vfx->GetNode();
    if (!camera)
        return engine::Mat4::Compose(node->Position(), node->Rotation(), Vec3::One);
    const Vec3 view = camera->GetNode()->Rotation() * Vec3::Forward;
    const Quat facing = UnitUtil::ToDispRotation(Rotation, 1);
    const Quat look = MathExt::LookAtYZ(facing, -view, MathExt::GetAxisZ(facing));
    const Quat rotation = Quat::Euler(rotX, 0, 0) * look;
    const Vec3 at = UnitUtil::ToDispPosition(Position);
    const float depth = engine::Dot(view, at);
    const Vec3 placed = at + view * (-depth - offset);
    node->SetRotation(rotation);
    node->SetPosition(placed);
    return engine::Mat4::Compose(placed, rotation, Vec3::One);
}

void ShlHellFire::CalcPos(float pos, Vec3 /*moveDir*/)
{
    const Vec3 point = MatCnv.TransformPoint({0, 0, pos});
    Position = {point.x, 0, point.z};
    for (const Ref<UnitBase>& unit : EnemyUnits())
    {
        if (const Ref<CharacterBase> character = unit.As<CharacterBase>())
        {
            character->InstantFlagReq |= CharacterBase::NO_MOTION_VFX_TMP;
            character->SetBgPushType(ActionParam::BG_PUSH_TYPE::STRAIGHT);
        }
    }
}
