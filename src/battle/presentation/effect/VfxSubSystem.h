#pragma once

#include "core/Core.h"

namespace engine
{
class Animator;
class ParticleSystem;
class Renderer;
} // namespace engine
class DeltaTimeCtrl;

/// One part of an effect: keeps its node's emitter or animator attached, scaled and running at its unit's pace.
class VfxSubSystem : public engine::Component
{
public:
    enum class AxisType
    {
        X,
        Y,
        Z,
    };

    struct CommonParameter
    {
        struct ChannelParameter
        {
            int Channel = 0;
        };

        struct EmitParameter
        {
            bool ForceStop = false;  ///< Even a graceful stop switches the part off at once.
            bool EmitOnStop = false; ///< The part shows only once the effect is stopped.
        };

        /// What a V1 effect's play transform changes.
        struct TransformParameter
        {
            bool IsEnable = false;
            bool Position = false;
            bool Rotation = false;
            bool Scale = false;
        };

        /// What the part takes from the effect's attach target, or from the bone of that name below it.
        struct AttachParameter
        {
            bool IsEnable = false;
            bool OnlyEmit = false; ///< Follows once, then stays.
            std::string BoneName;
            bool Position = false;
            bool RootRotation = false;
            bool LocalRotation = false;
            bool IgnoreSelfRotation = false; ///< The rotation only turns the position offset.
            bool Scale = false;
        };

        struct SpeedParameter
        {
            bool IsEnable = true;
        };

        struct AnimatorParameter
        {
            bool IsAnimatorEndEnable = true;
            std::string ParameterOnStop; ///< Raised on a graceful stop; the animation then sets IsAnimatorEnd.
        };

        ChannelParameter Channel;
        EmitParameter Emit;
        TransformParameter Transform;
        AttachParameter Attach;
        SpeedParameter Speed;
        AnimatorParameter Animator;
    };

    struct ParticleParameter
    {
        struct RotateParameter
        {
            bool IsEnable = false;
            AxisType Axis = AxisType::X;
        };

        struct ScaleParameter
        {
            bool IsEnable = false;
        };

        struct UvScroll
        {
            bool IsEnable = false;
            float Speed = 0;
        };

        /// A flip-book of U columns and V rows, read from the top left.
        struct SheetAnimation
        {
            bool IsEnable = false;
            int U = 0;
            int V = 0;
            int Fps = 0;
        };

        RotateParameter Rotate;
        ScaleParameter Scale;
        UvScroll Scroll;
        SheetAnimation Sheet;
    };

    struct ModelParameter
    {
        struct RotateParameter
        {
            bool IsEnable = true;
            bool Billboard = false; ///< Keeps the authored rotation in the world, however the effect turns.
        };

        RotateParameter Rotate;
    };

    void InitializeOnce();
    void SetActive(bool active);
    void Reset();
    void SetParameter(Ref<DeltaTimeCtrl> timeControl);
    void SetTransform(Vec3 position, Quat rotation, Vec3 scale);
    void SetAttachTarget(Ref<engine::Node> target);
    void SetParticleRotation(Quat rotation);
    void SetParticleScale(Vec3 scale);
    void UpdateVfxV1();
    void UpdateVfxV2();

    bool IsAlive() const;
    bool IsAnimatorEndAndEnable() const { return IsAnimatorEnd && CommonParam.Animator.IsAnimatorEndEnable; }
    void Stop();
    void StopForce();

    CommonParameter CommonParam;
    ParticleParameter ParticleParam;
    ModelParameter ModelParam;

    Ref<engine::ParticleSystem> Particle;
    Ref<engine::Animator> Animator;
    Ref<engine::Renderer> TextureRenderer;
    Ref<DeltaTimeCtrl> TimeControl;
    bool IsPlayed = false;
    bool IsStopped = false;
    bool IsAnimatorEnd = false;

    // The authored local pose.
    Vec3 OffsetPosition;
    Quat OffsetRotation;
    Vec3 OffsetScale{1, 1, 1};

    bool AttachEnd = false;
    Ref<engine::Node> AttachTarget;
    Ref<engine::Node> AttachTargetBone;

protected:
    void OnCreated() override;

private:
    enum class Space
    {
        Local,
        World,
    };

    void FollowAttachTarget(Space space);
    void ApplyScale(Vec3 scale);
    void SwitchOff();
    void UpdateSpeed();
    void UpdateLook();
    void UpdateSheet();

    bool _IsInitialized = false;
    float _ParticleOriginalSize = 1;
};
