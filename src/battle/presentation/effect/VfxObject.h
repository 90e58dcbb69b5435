#pragma once

#include "battle/presentation/effect/VfxHandle.h"

#include <vector>

class DeltaTimeCtrl;
class VfxSubSystem;

/// The root of an effect: places it every frame, steps its parts, and deactivates itself when the last has died.
class VfxObject : public engine::Component
{
public:
    enum class VfxVersion
    {
        V1, ///< The root stays at the origin, and each part is placed by itself.
        V2, ///< The root is placed, and the parts follow it.
    };

    enum class FIXED_ROTATION_TYPE
    {
        NONE,
        BILLBOARD,
        FACE_FRONT,
        FIX_UPSIDE_DOWN,
    };

    enum class BILLBOARD_TYPE
    {
        WORLD,  ///< Shifted towards the camera from where it is.
        OFFSET, ///< Held at a fixed depth.
    };

    enum class FORCE_STOP_TYPE
    {
        NONE,
        STOP,
        STOP_FORCE,
    };

    /// One part of the effect.
    struct VfxSystemSet
    {
        Ref<VfxSubSystem> SubSystem;
    };

    /// A scale offset with 1 in place of each component that was left at 0.
    static Vec3 WithoutZeroScale(Vec3 scale);

    void Play();
    /// Lets the parts wind down; the effect ends with the last of them.
    void Stop();
    void StopForce();
    bool IsAlive() const;
    /// Makes a used copy ready to play again.
    void Reset();
    /// Not called yet: a stress view that counts one effect's particles would read this.
    int ParticleCount() const;

    /// Runs the effect on a unit's clock, and re-arms the force-stop timer.
    void SetParameter(Ref<DeltaTimeCtrl> timeControl);
    /// Places the parts of a V1 effect.
    void SetTransform(Vec3 position, Quat rotation, Vec3 scale);
    /// Places a free-standing effect of either version, for code that moves it every frame.
    void SetPose(Vec3 position, Quat rotation, Vec3 scale);
    /// Gives the parts something to follow. The effect stops when that is destroyed.
    void SetAttachTarget(Ref<engine::Node> target);
    /// Makes the whole effect follow a node, at the three offsets.
    void SetConstraintTarget(Ref<engine::Node> target) { ConstraintTarget = target; }
    /// Places the effect on its constraint target now.
    void _UpdateConstraint();
    Ref<engine::Node> GetConstraintTarget() const { return ConstraintTarget; }
    void SetFixedRotationType(FIXED_ROTATION_TYPE type) { FixedRotationType = type; }

    /// Counts the times that this copy went back to its pool.
    int Generation() const { return _Generation; }
    /// Empties every handle to the present playing.
    void Retire() { ++_Generation; }

    VfxVersion Version = VfxVersion::V2;
    int DefaultChannel = 0;
    bool AutoDestroy = true;
    /// True until every part has died.
    bool IsBusy = true;
    /// Keeps the copy out of its pool while its user has it switched off.
    bool AliveInactive = false;
    /// Left empty in a template, it takes every part below the root.
    std::vector<VfxSystemSet> SystemSet;

    bool IsAttach = false;
    Ref<engine::Node> AttachTarget;
    Ref<engine::Node> ConstraintTarget;
    Ref<DeltaTimeCtrl> ParentDeltaTimeCtrl;
    Vec3 PositionOffset;
    Quat RotationOffset;
    Vec3 ScaleOffset{1, 1, 1};
    bool IgnoreParentRotation = false;
    bool IgnoreParentScale = false;

    FIXED_ROTATION_TYPE FixedRotationType = FIXED_ROTATION_TYPE::NONE;
    BILLBOARD_TYPE BillboardType = BILLBOARD_TYPE::WORLD;
    float BillboardOffset = 0;

    FORCE_STOP_TYPE ForceStopType = FORCE_STOP_TYPE::NONE;
    /// In battle frames; outside a battle the timer does not run.
    float ForceStopTime = 0;

protected:
    void OnCreated() override;
    void OnLateFrame() override;

private:
    template <class Visit>
    void ForEachPart(Visit visit) const;
    void Place();
    void End();
    void _UpdateForceStop();
    void _UpdateFixedRotate();
    Vec3 ConstrainedPosition() const;

    bool _IsPlaying = false;
    float _ForceStopTimer = 0;
    int _Generation = 0;
};
