/*
 * Runs one part of an effect, which may hold a particle system, an animator or neither. The
 * starting local pose and particle size are recorded once, and later placements are worked out
 * from that record, so repeated updates do not add up. The set-up calls hand over the clock and
 * the node to follow. The root then calls one of the two update methods, which follows the target,
 * sets the playback speed and adjusts the look. Stop chooses how the part winds down, and IsAlive
 * tells the root when it is over.
 */
#include "battle/presentation/effect/VfxSubSystem.h"

#include "battle/character/DeltaTimeCtrl.h"
#include "engine/animation/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Renderer.h"

void VfxSubSystem::OnCreated()
{
    InitializeOnce();
}

// The set-up methods call this too, so they work even before OnCreated has run. The guard keeps a
// later call from recording a pose that has already been moved as the starting one.
void VfxSubSystem::InitializeOnce()
{
    if (_IsInitialized)
        return;
    _IsInitialized = true;
    IsPlayed = true;

    const auto node = GetNode();
    Particle = GetComponent<engine::ParticleSystem>();
    Animator = GetComponent<engine::Animator>();
    TextureRenderer = GetComponent<engine::Renderer>();
    if (Particle)
        _ParticleOriginalSize = Particle->StartSize;
    // Advanced before the offsets are read, so that they include what the animation does to this
    // node.
    if (Animator && node->IsActive())
        Animator->Advance(engine::Time::Delta());
    OffsetPosition = node->LocalPosition();
    OffsetRotation = node->LocalRotation();
    OffsetScale = node->LocalScale();
}

void VfxSubSystem::SetActive(bool active)
{
    GetNode()->SetActive(active);
}

void VfxSubSystem::Reset()
{
    // With this and IsStopped both down, IsAlive answers true, so a reset part counts as alive
    // until it is played. The recorded offsets and particle size are kept.
    IsPlayed = false;
    IsStopped = false;
    IsAnimatorEnd = false;
    AttachEnd = false;
    AttachTarget = nullptr;
    AttachTargetBone = nullptr;
}

void VfxSubSystem::SetParameter(Ref<DeltaTimeCtrl> timeControl)
{
    InitializeOnce();
    TimeControl = timeControl;
}

void VfxSubSystem::SetTransform(Vec3 position, Quat rotation, Vec3 scale)
{
    InitializeOnce();
    const auto& transform = CommonParam.Transform;
    if (!transform.IsEnable)
        return;

    const auto node = GetNode();
    // Built on the recorded offset, not the present position: an offset of 1 and a position of 5
    // give 6, however often this is called.
    if (transform.Position)
        node->SetLocalPosition(OffsetPosition + position);
    if (transform.Rotation)
    {
        node->SetLocalRotation(rotation * OffsetRotation);
        if (ParticleParam.Rotate.IsEnable)
            SetParticleRotation(OffsetRotation);
    }
    if (transform.Scale)
        ApplyScale(scale);
}

void VfxSubSystem::SetAttachTarget(Ref<engine::Node> target)
{
    InitializeOnce();
    AttachTarget = target;
    const std::string& boneName = CommonParam.Attach.BoneName;
    if (boneName.empty())
        return;
    // The target may itself be the bone. Without a match AttachTargetBone is left alone, so after
    // a Reset the part follows the target instead.
    if (const auto bone = target->Name == boneName ? target : target->FindDescendant(boneName))
        AttachTargetBone = bone;
}

void VfxSubSystem::SetParticleRotation(Quat rotation)
{
    InitializeOnce();
    if (!Particle)
        return;
    const Vec3 angles = rotation.EulerAngles();
    const AxisType axis = ParticleParam.Rotate.Axis;
    // A particle turns by a single angle, so one of the three is picked by the axis setting.
    Particle->StartRotation = axis == AxisType::X ? angles.x : axis == AxisType::Y ? angles.y : angles.z;
    // Particles already in the air are rewritten too, so that old and new ones turn together.
    for (engine::Particle& particle : Particle->Particles)
        particle.Rotation = Particle->StartRotation;
}

void VfxSubSystem::SetParticleScale(Vec3 scale)
{
    InitializeOnce();
    if (!Particle)
        return;
    // A particle has one size, so the axes are averaged: scale (1, 2, 3) with an original size of
    // 0.5 gives 1. Starting from the original size keeps repeated calls from compounding.
    Particle->StartSize = (scale.x + scale.y + scale.z) / 3 * _ParticleOriginalSize;
    for (engine::Particle& particle : Particle->Particles)
        particle.Size = Particle->StartSize;
}

void VfxSubSystem::UpdateVfxV1()
{
    // A V1 root stays at the origin, so the target's world pose can be written as the local one.
    FollowAttachTarget(Space::Local);
    UpdateSpeed();
    UpdateLook();
}

void VfxSubSystem::UpdateVfxV2()
{
    FollowAttachTarget(Space::World);
    // A V2 node inherits its scale from its parents, so the particle size is taken from the world
    // scale here. V1 does the same through ApplyScale.
    if (ParticleParam.Scale.IsEnable)
        SetParticleScale(GetNode()->WorldScale());
    UpdateSpeed();
    UpdateLook();
}

bool VfxSubSystem::IsAlive() const
{
    if (!IsPlayed && !IsStopped)
        return true;
    // Particles decide before the animator does, so a stopped system lives until its last particle
    // is gone. A part with neither is dead once it has been played or stopped.
    if (Particle)
        return Particle->IsAlive();
    return Animator && !IsStopped && !IsAnimatorEndAndEnable();
}

void VfxSubSystem::Stop()
{
    IsStopped = true;
    const std::string& stopParameter = CommonParam.Animator.ParameterOnStop;
    // The first setting that matches wins, so ForceStop overrides a closing animation and
    // particles that could fade out.
    if (CommonParam.Emit.ForceStop)
    {
        SwitchOff();
    }
    else if (CommonParam.Emit.EmitOnStop)
    {
        // Play left this part switched off; it begins only now, as the effect's ending.
        SetActive(true);
    }
    else if (Animator && !stopParameter.empty() && Animator->IsInitialized())
    {
        Animator->SetBool(stopParameter, true);
        // The closing animation still has to play. If the part stayed marked as stopped, IsAlive
        // would report one without particles as dead at once.
        IsStopped = false;
    }
    else if (Particle)
    {
        Particle->Stop();
    }
    else if (Animator)
    {
        // Without a stop parameter there is nothing to play out, so the part goes at once.
        SwitchOff();
    }
}

void VfxSubSystem::StopForce()
{
    IsStopped = true;
    SetActive(false);
}

void VfxSubSystem::SwitchOff()
{
    SetActive(false);
    IsAnimatorEnd = true;
}

// Takes rotation, then position, then scale from the target, as far as the settings allow. The
// space says whether the result is written as the node's world or local pose.
void VfxSubSystem::FollowAttachTarget(Space space)
{
    const auto& attach = CommonParam.Attach;
    if (!attach.IsEnable || AttachEnd)
        return;

    const auto node = GetNode();
    const bool turnsWithBone = attach.LocalRotation && AttachTargetBone;
    const bool turns = turnsWithBone || (attach.RootRotation && AttachTarget);
    // The bone's rotation goes before the target's. When neither is wanted, identity leaves the
    // position offset along the world's axes.
    const Quat rotation = turns ? (turnsWithBone ? AttachTargetBone : AttachTarget)->Rotation() : Quat::Identity;
    // IgnoreSelfRotation spares only the node's own rotation; the position offset below still
    // swings with the target.
    if (turns && !attach.IgnoreSelfRotation)
    {
        const Quat turned = rotation * OffsetRotation;
        space == Space::World ? node->SetRotation(turned) : node->SetLocalRotation(turned);
        if (ParticleParam.Rotate.IsEnable)
            SetParticleRotation(turned);
    }

    const auto anchor = AttachTargetBone ? AttachTargetBone : AttachTarget;
    if (attach.Position && anchor)
    {
        // On an anchor turned 180 degrees about the vertical, an offset of (0, 0, 2) becomes (0,
        // 0, -2).
        const Vec3 position = anchor->Position() + rotation * OffsetPosition;
        space == Space::World ? node->SetPosition(position) : node->SetLocalPosition(position);
    }

    if (attach.Scale && space == Space::Local)
    {
        // The target goes before the bone here, the reverse of the anchor above, so the scaling of
        // a single bone does not reach the part.
        const auto scaled = AttachTarget ? AttachTarget : AttachTargetBone;
        ApplyScale(scaled ? scaled->WorldScale() : Vec3::One);
    }
    // With OnlyEmit the part is placed once and then left where it is, until Reset lowers the
    // flag.
    AttachEnd = attach.OnlyEmit;
}

void VfxSubSystem::ApplyScale(Vec3 scale)
{
    const Vec3 scaled = engine::Scale(scale, OffsetScale);
    GetNode()->SetLocalScale(scaled);
    if (ParticleParam.Scale.IsEnable)
        SetParticleScale(scaled);
}

void VfxSubSystem::UpdateSpeed()
{
    const float speed = CommonParam.Speed.IsEnable && TimeControl ? TimeControl->GetDeltaTimeRate_GameDT2EngineDT() : 1;
    // When a part has both, only the particle system takes the speed.
    if (Particle)
        Particle->PlaybackSpeed = speed;
    else if (Animator)
        Animator->Speed = speed;
}

void VfxSubSystem::UpdateLook()
{
    // Writing the starting rotation as a world rotation undoes whatever the parents or the follow
    // step did to it in this update.
    if (ModelParam.Rotate.IsEnable && ModelParam.Rotate.Billboard)
        GetNode()->SetRotation(OffsetRotation);
    if (!Particle || !TextureRenderer)
        return;
    // A PlaybackTime of 3 at Speed 0.5 gives an offset of -1.5.
    if (ParticleParam.Scroll.IsEnable)
        TextureRenderer->GetMaterial()->SetTextureOffset(engine::Material::MainTextureName,
                                                         {0, -Particle->PlaybackTime() * ParticleParam.Scroll.Speed});
    // The sheet writes the same texture offset, so it has the last word when both are enabled.
    if (ParticleParam.Sheet.IsEnable && GetNode()->IsActive())
        UpdateSheet();
}

void VfxSubSystem::UpdateSheet()
{
    const auto& sheet = ParticleParam.Sheet;
    const int cellCount = sheet.U * sheet.V;
    // An empty sheet would divide by zero below.
    if (cellCount == 0)
        return;
    const int cell = engine::ToInt(Particle->PlaybackTime() * static_cast<float>(sheet.Fps)) % cellCount;
    const int column = cell % sheet.U;
    // Cells count from the top row, texture offsets from the bottom. On a sheet of U 4 and V 2,
    // time 0.5 at 10 Fps gives cell 5: column 1, row (7 - 5) / 4 = 0, offset (0.25, 0). Cell 0
    // gives row 1, the upper one.
    const int rowFromBottom = (cellCount - 1 - cell) / sheet.U;
    const Vec2 size{1.0f / static_cast<float>(sheet.U), 1.0f / static_cast<float>(sheet.V)};
    const auto material = TextureRenderer->GetMaterial();
    material->SetTextureOffset(engine::Material::MainTextureName,
                               {static_cast<float>(column) * size.x, static_cast<float>(rowFromBottom) * size.y});
    material->SetTextureScale(engine::Material::MainTextureName, size);
}

REFLECT_ENUM(VfxSubSystem::AxisType, X, Y, Z);
REFLECT(VfxSubSystem::CommonParameter::ChannelParameter, void, FIELDS(Channel));
REFLECT(VfxSubSystem::CommonParameter::EmitParameter, void, FIELDS(ForceStop, EmitOnStop));
REFLECT(VfxSubSystem::CommonParameter::TransformParameter, void, FIELDS(IsEnable, Position, Rotation, Scale));
REFLECT(VfxSubSystem::CommonParameter::AttachParameter, void,
        FIELDS(IsEnable, OnlyEmit, BoneName, Position, RootRotation, LocalRotation, IgnoreSelfRotation, Scale));
REFLECT(VfxSubSystem::CommonParameter::SpeedParameter, void, FIELDS(IsEnable));
REFLECT(VfxSubSystem::CommonParameter::AnimatorParameter, void, FIELDS(IsAnimatorEndEnable, ParameterOnStop));
REFLECT(VfxSubSystem::CommonParameter, void, FIELDS(Channel, Emit, Transform, Attach, Speed, Animator));
REFLECT(VfxSubSystem::ParticleParameter::RotateParameter, void, FIELDS(IsEnable, Axis));
REFLECT(VfxSubSystem::ParticleParameter::ScaleParameter, void, FIELDS(IsEnable));
REFLECT(VfxSubSystem::ParticleParameter::UvScroll, void, FIELDS(IsEnable, Speed));
REFLECT(VfxSubSystem::ParticleParameter::SheetAnimation, void, FIELDS(IsEnable, U, V, Fps));
REFLECT(VfxSubSystem::ParticleParameter, void, FIELDS(Rotate, Scale, Scroll, Sheet));
REFLECT(VfxSubSystem::ModelParameter::RotateParameter, void, FIELDS(IsEnable, Billboard));
REFLECT(VfxSubSystem::ModelParameter, void, FIELDS(Rotate));
// IsAnimatorEnd is listed so that an animation can raise it.
REFLECT(VfxSubSystem, engine::Component, FIELDS(CommonParam, ParticleParam, ModelParam, IsAnimatorEnd));
