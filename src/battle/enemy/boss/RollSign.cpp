/*
 * Plays the arrow effect facing along the camera's view, its up axis set against the unit's
 * heading on the ground, then makes it an enlarged, offset billboard. If the effect cannot play,
 * the empty handle goes back before anything is set on it.
 */
#include "battle/enemy/boss/RollSign.h"

#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "core/math/MathExt.h"
#include "engine/render/Camera.h"

namespace roll_sign
{
constexpr float BillboardOffset = -15;
constexpr float ArrowScale = 4; ///< The arrow is that of a shot: the roll's must read across the arena.
} // namespace roll_sign

VfxHandle PlayRollSign(const Vec3& dispPosition, const Quat& rotation)
{
    const auto camera = engine::Camera::Main();
    Quat turn = Quat::Identity;
    if (camera)
    {
        const Vec3 view = camera->GetNode()->Rotation() * Vec3::Forward;
        Vec3 along = MathExt::GetAxisZ(rotation);
        along.y = 0;
        // A forward axis pointing straight up or down leaves no heading to normalise, so the
        // identity turn stays.
        if (along.Length() > 1e-5f)
            turn = Quat::LookRotation(view, -along.Normalized());
    }
    VfxHandle sign = VfxSystem::Instance()->Play("efp_flyingarrow_00", dispPosition, turn);
    if (!sign)
        return sign;
    sign->SetFixedRotationType(VfxObject::FIXED_ROTATION_TYPE::BILLBOARD);
    sign->BillboardType = VfxObject::BILLBOARD_TYPE::OFFSET;
    sign->BillboardOffset = roll_sign::BillboardOffset;
    sign->GetNode()->SetLocalScale(Vec3::One * roll_sign::ArrowScale);
    return sign;
}
