/*
 * Drives an effect from its root. Play places the effect and switches its parts on. On each late
 * frame while it plays, the root stops the effect if its attach target is gone, counts down the
 * force-stop timer, places everything again and asks whether a part still lives. Once none does,
 * it switches itself off, provided that AutoDestroy is set. Reset wipes targets and offsets, so on
 * a reused copy it has to come before the calls that set them.
 */
#include "battle/presentation/effect/VfxObject.h"

#include "battle/character/DeltaTimeCtrl.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/MasterDeltaTime.h"
#include "battle/presentation/effect/VfxSubSystem.h"
#include "core/math/MathExt.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"

#include <cmath>

// Empty entries are passed over, so the visitors need no null test.
template <class Visit>
void VfxObject::ForEachPart(Visit visit) const
{
    for (const VfxSystemSet& part : SystemSet)
    {
        if (part.SubSystem)
            visit(*part.SubSystem);
    }
}

void VfxObject::OnCreated()
{
    _ForceStopTimer = ForceStopTime;
    if (SystemSet.empty())
    {
        // Inactive parts are included, because a part may wait switched off until Stop turns it
        // on.
        for (const auto& part : GetComponentsInChildren<VfxSubSystem>(/*includeInactive=*/true))
            SystemSet.push_back({part});
    }
}

void VfxObject::Play()
{
    // Placed before the parts are switched on, so that the first particles do not appear where the
    // copy stood before.
    Place();
    _IsPlaying = true;
    ForEachPart([](VfxSubSystem& part) {
        part.IsPlayed = true;
        // A part that was already stopped is left as it is. One with EmitOnStop stays off until
        // Stop.
        if (!part.IsStopped)
            part.SetActive(!part.CommonParam.Emit.EmitOnStop);
    });
}

void VfxObject::Stop()
{
    AliveInactive = false;
    ForEachPart([](VfxSubSystem& part) { part.Stop(); });
}

void VfxObject::StopForce()
{
    AliveInactive = false;
    ForEachPart([](VfxSubSystem& part) { part.StopForce(); });
}

bool VfxObject::IsAlive() const
{
    return std::ranges::any_of(SystemSet,
                               [](const VfxSystemSet& part) { return part.SubSystem && part.SubSystem->IsAlive(); });
}

void VfxObject::Reset()
{
    // The clock and the force-stop timer are not renewed here but in SetParameter, so a reused
    // copy needs both calls.
    IsBusy = true;
    IsAttach = false;
    AttachTarget = nullptr;
    ConstraintTarget = nullptr;
    FixedRotationType = FIXED_ROTATION_TYPE::NONE;
    PositionOffset = Vec3::Zero;
    RotationOffset = Quat::Identity;
    ScaleOffset = Vec3::One;
    ForEachPart([](VfxSubSystem& part) { part.Reset(); });
}

int VfxObject::ParticleCount() const
{
    int count = 0;
    ForEachPart([&](const VfxSubSystem& part) { count += part.Particle ? part.Particle->ParticleCount() : 0; });
    return count;
}

void VfxObject::SetParameter(Ref<DeltaTimeCtrl> timeControl)
{
    ForEachPart([&](VfxSubSystem& part) { part.SetParameter(timeControl); });
    _ForceStopTimer = ForceStopTime;
    ParentDeltaTimeCtrl = timeControl;
}

void VfxObject::SetTransform(Vec3 position, Quat rotation, Vec3 scale)
{
    if (Version == VfxVersion::V1)
        ForEachPart([&](VfxSubSystem& part) { part.SetTransform(position, rotation, scale); });
}

void VfxObject::SetPose(Vec3 position, Quat rotation, Vec3 scale)
{
    if (Version == VfxVersion::V1)
    {
        SetTransform(position, rotation, scale);
        return;
    }
    const Ref<engine::Node> node = GetNode();
    node->SetPosition(position);
    node->SetRotation(rotation);
    node->SetLocalScale(scale);
}

void VfxObject::SetAttachTarget(Ref<engine::Node> target)
{
    // Because null is turned away, IsAttach is raised only together with a real node. An empty
    // AttachTarget found later therefore means that the node was destroyed.
    if (!target)
        return;
    AttachTarget = target;
    IsAttach = true;
    ForEachPart([&](VfxSubSystem& part) { part.SetAttachTarget(target); });
}

void VfxObject::OnLateFrame()
{
    if (!_IsPlaying)
        return;
    if (IsBusy && IsAttach && !AttachTarget)
        Stop();
    _UpdateForceStop();
    Place();
    // This can only lower the flag; Reset raises it again. A part that comes back to life after
    // the last one died does not revive the effect.
    IsBusy = IsBusy && IsAlive();
    if (AutoDestroy && !IsBusy)
        End();
}

void VfxObject::Place()
{
    // The order matters: the constraint writes the pose, the camera step shifts and turns that
    // pose, and the parts then read the finished result.
    _UpdateConstraint();
    _UpdateFixedRotate();
    ForEachPart([this](VfxSubSystem& part) { Version == VfxVersion::V1 ? part.UpdateVfxV1() : part.UpdateVfxV2(); });
}

void VfxObject::End()
{
    _IsPlaying = false;
    ForEachPart([](VfxSubSystem& part) { part.SetActive(false); });
    GetNode()->SetActive(false);
}

void VfxObject::_UpdateForceStop()
{
    // A ForceStopTime of 0 or less never fires, and a timer that has run out does not fire a
    // second time.
    if (ForceStopType == FORCE_STOP_TYPE::NONE || _ForceStopTimer <= 0 || !GameMain::Instance())
        return;

    const auto master = MasterDeltaTime::Instance();
    const float masterStep = GameMain::DeltaTime60() * (master ? master->GetDeltaTimeRate() : 1);
    // A unit's clock is used as it stands; otherwise the master rate is applied to the game's
    // step. At rate 0.5 a step of 1 takes off 0.5, so a time of 30 lasts 60 frames.
    _ForceStopTimer -= ParentDeltaTimeCtrl ? ParentDeltaTimeCtrl->DeltaTime60 : masterStep;
    if (_ForceStopTimer > 0)
        return;
    if (ForceStopType == FORCE_STOP_TYPE::STOP_FORCE)
        StopForce();
    else
        Stop();
}

void VfxObject::_UpdateConstraint()
{
    if (!ConstraintTarget)
        return;

    const auto node = GetNode();
    node->SetPosition(ConstrainedPosition());

    const bool keepsOwnRotation = IgnoreParentRotation || FixedRotationType == FIXED_ROTATION_TYPE::FACE_FRONT ||
                                  FixedRotationType == FIXED_ROTATION_TYPE::FIX_UPSIDE_DOWN;
    // When the effect keeps its own rotation, RotationOffset is used as a world rotation and does
    // not turn with the target.
    node->SetRotation(keepsOwnRotation ? RotationOffset : ConstraintTarget->Rotation() * RotationOffset);

    ScaleOffset = WithoutZeroScale(ScaleOffset);
    node->SetLocalScale(IgnoreParentScale ? ScaleOffset : engine::Scale(ConstraintTarget->WorldScale(), ScaleOffset));
}

Vec3 VfxObject::ConstrainedPosition() const
{
    // FIX_UPSIDE_DOWN adds the offset along the world's axes, so the effect does not swing round
    // when the target turns.
    if (PositionOffset == Vec3::Zero || FixedRotationType == FIXED_ROTATION_TYPE::FIX_UPSIDE_DOWN)
        return ConstraintTarget->Position() + PositionOffset;

    // The offset turns with the target but keeps its length. A target shrunk to nothing, or one whose placement has
    // broken down, has no such point: the effect then stays where it is.
    const float targetScale = ConstraintTarget->WorldScale().x;
    // Dividing first cancels the target's scale: at scale 2, an offset of 3 goes in as 1.5 and
    // comes out 3 units away. Only x is read, so this holds for evenly scaled targets. Scale 0 is
    // turned into NaN so that both failures meet in the one test below.
    const Vec3 point =
        targetScale == 0 ? Vec3{NAN, NAN, NAN} : ConstraintTarget->TransformPoint(PositionOffset / targetScale);
    if (!std::isnan(point.x) && !std::isnan(point.y) && !std::isnan(point.z))
        return point;
    // The arrow left standing in a wall is the one effect whose lost placement is written down, with what it followed.
    if (GetNode()->Name == "efp_arrow3d_01")
    {
        const auto& columns = ConstraintTarget->WorldMatrix().Columns;
        Log::Info("{} target: ({}, {}, {}, {}) ({}, {}, {}, {}) ({}, {}, {}, {}) ({}, {}, {}, {}) result: ({}, {}, {})",
                  GetNode()->Name, columns[0].x, columns[0].y, columns[0].z, columns[0].w, columns[1].x, columns[1].y,
                  columns[1].z, columns[1].w, columns[2].x, columns[2].y, columns[2].z, columns[2].w, columns[3].x,
                  columns[3].y, columns[3].z, columns[3].w, point.x, point.y, point.z);
    }
    return GetNode()->Position();
}

void VfxObject::_UpdateFixedRotate()
{
    if (FixedRotationType == FIXED_ROTATION_TYPE::NONE)
        return;
    const auto camera = engine::Camera::Main();
    if (!camera)
        return;

    const auto node = GetNode();
    const Vec3 view = camera->GetNode()->Forward();
    const bool isBillboard = FixedRotationType == FIXED_ROTATION_TYPE::BILLBOARD;
    // OFFSET cancels the depth along the view, measured from the world's origin. With depth 12 and
    // BillboardOffset 3 the effect moves back by 15 and lands at -3, whatever its depth was. WORLD
    // moves it by just 3 towards the camera.
    const float depth =
        isBillboard && BillboardType == BILLBOARD_TYPE::OFFSET ? engine::Dot(view, node->Position()) : 0;
    node->SetPosition(node->Position() - view * (depth + BillboardOffset));
    // FACE_FRONT and FIX_UPSIDE_DOWN get only the shift above, not this turn.
    if (isBillboard)
        node->SetRotation(SorvaneLibrary::MathExt::LookAtYZ(node->Rotation(), -view, node->Forward()));
}

Vec3 VfxObject::WithoutZeroScale(Vec3 scale)
{
    // A 0 would flatten the effect on that axis: (2, 0, 3) becomes (2, 1, 3).
    return {scale.x == 0 ? 1 : scale.x, scale.y == 0 ? 1 : scale.y, scale.z == 0 ? 1 : scale.z};
}

REFLECT_ENUM(VfxObject::VfxVersion, V1, V2);
REFLECT_ENUM(VfxObject::FIXED_ROTATION_TYPE, NONE, BILLBOARD, FACE_FRONT, FIX_UPSIDE_DOWN);
REFLECT_ENUM(VfxObject::BILLBOARD_TYPE, WORLD, OFFSET);
REFLECT_ENUM(VfxObject::FORCE_STOP_TYPE, NONE, STOP, STOP_FORCE);
REFLECT(VfxObject::VfxSystemSet, void, FIELDS(SubSystem));
REFLECT(VfxObject, engine::Component,
        FIELDS(Version, DefaultChannel, SystemSet, IgnoreParentRotation, IgnoreParentScale, FixedRotationType,
               BillboardType, BillboardOffset, ForceStopType, ForceStopTime));
