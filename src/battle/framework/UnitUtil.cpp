/*
 * Maps positions, rotations and scales between the game plane and the stretched display space. The
 * position conversions and ToGamePlane read the current stage and have a fallback for when there
 * is none, while rotation and scale use the fixed FacingStretch.
 */
#include "battle/framework/UnitUtil.h"

#include "battle/stage/StageCtrl.h"
#include "core/math/MathExt.h"

namespace unit_util
{
constexpr float FacingStretch = 2;

// Scales only the part of the position that lies along the flattened depth axis. With depth (0, 0,
// 1), z = 3 and rate 2 it adds 3 and gives 6; rate 1/2 takes 6 back to 3.
Vec3 StretchDepth(Vec3 position, const StageCtrl& stage, float rate)
{
    const Vec3 depth = Vec3{stage.AxisZ.x, 0, stage.AxisZ.z}.Normalized();
    return position + depth * (engine::Dot(position, depth) * (rate - 1));
}
} // namespace unit_util

Vec3 UnitUtil::ToDispPosition(Vec3 pos)
{
    const Ref<StageCtrl> stage = StageCtrl::Instance();
    return stage ? unit_util::StretchDepth(pos, *stage, stage->ZRate) : pos;
}

Vec3 UnitUtil::FromDispPositionBug(Vec3 dispPos)
{
    const Ref<StageCtrl> stage = StageCtrl::Instance();
    return stage ? unit_util::StretchDepth(dispPos, *stage, 1 / stage->ZRate) : dispPos;
}

Vec3 UnitUtil::FromDispPosition(Vec3 dispPos)
{
    const Ref<StageCtrl> stage = StageCtrl::Instance();
    if (!stage)
    {
        return {dispPos.x, 0, dispPos.z};
    }
    // With ZRate 2 and a camera angle of 60 degrees, (1, 2, 6) becomes (1, 0, 4): 6 / 2 plus 2 *
    // 0.5.
    return {dispPos.x, 0, dispPos.z / stage->ZRate + dispPos.y * std::cos(stage->CameraAngle * engine::DegToRad)};
}

Quat UnitUtil::ToDispRotation(Quat quat, float rate)
{
    Vec3 facing = MathExt::GetAxisZ(quat);
    facing.z *= unit_util::FacingStretch;
    return engine::Lerp(quat, MathExt::LookAtYZ(Quat::Identity, Vec3::Up, facing), rate);
}

Vec3 UnitUtil::ToDispScale(Vec3 scl, Quat rot)
{
    const float alongDepth = std::abs(SorvaneLibrary::MathExt::GetAxisZ(rot).z);
    return {scl.x, scl.y, scl.z * engine::Lerp(1.0f, unit_util::FacingStretch, alongDepth)};
}

Vec3 UnitUtil::ToGamePlane(Vec3 pos)
{
    const Ref<StageCtrl> stage = StageCtrl::Instance();
    return stage ? SorvaneLibrary::MathExt::Normalized(stage->Rotation) * pos : pos;
}

Vec3 UnitUtil::GetOfsPosition(Vec3 ofs, Quat rot)
{
    return rot * ofs;
}
