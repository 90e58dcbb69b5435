#include "battle/shell/enemy/hellfire/ShlHellFire.h"

#include "battle/character/CharacterBase.h"
#include "battle/framework/UnitUtil.h"

REFLECT(ShlHellFire, ShlWave);

namespace shl_hell_fire
{
constexpr ShlWave::Sheets Sheets{
    .Lower = {"efp_wnd01_64", 0, -30}, .Upper = {"efp_wnd01_65", 30, -15}, .Bubble = {"efp_wnd01_63", 30, 16}};
} // namespace shl_hell_fire

void ShlHellFire::Init()
{
    ShlWave::Init();
    PlaySheets(shl_hell_fire::Sheets);
    if (!VfxUpper)
        MatUpper = engine::Mat4::Compose(Vec3::Zero, UnitUtil::ToDispRotation(Rotation, 1), Vec3::One);
    // The wall's axis is the facing it was made with, laid on the game plane.
    MatCnv = engine::Mat4::Compose(Vec3::Zero, Rotation, Vec3::One);
    Position = Vec3::Zero;
}

void ShlHellFire::MoveAfter()
{
    ShlWave::MoveAfter();
    // The sheets keep to the wall as it sweeps.
    FollowSheets(shl_hell_fire::Sheets);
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
