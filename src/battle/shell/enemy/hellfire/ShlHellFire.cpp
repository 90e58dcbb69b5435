#include "battle/shell/enemy/hellfire/ShlHellFire.h"

#include "battle/character/CharacterBase.h"
#include "battle/framework/UnitUtil.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/framework/WaveSheet.h"
#include "core/math/MathExt.h"
#include "engine/render/Camera.h"

REFLECT(ShlHellFire, ShlBase);

namespace shl_hell_fire
{
constexpr WaveSheet Lower{"efp_wnd01_64", 0, -30};
constexpr WaveSheet Upper{"efp_wnd01_65", 30, -15};
constexpr WaveSheet Bubble{"efp_wnd01_63", 30, 16};
} // namespace shl_hell_fire

void ShlHellFire::Init()
{
    using namespace shl_hell_fire;
    ShlBase::Init();
    VfxLower = Lower.Play(*this);
    MatUpper = engine::Mat4::Compose(Vec3::Zero, UnitUtil::ToDispRotation(Rotation, 1), Vec3::One);
    VfxUpper = Upper.Play(*this, &MatUpper);
    VfxBubble = Bubble.Play(*this);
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
        Lower.Billboard(*this, VfxLower);
    if (VfxUpper)
        MatUpper = Upper.Billboard(*this, VfxUpper);
    if (VfxBubble)
        Bubble.Billboard(*this, VfxBubble);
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
    return WaveSheet::Billboard(*this, vfx, rotX, offset);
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
