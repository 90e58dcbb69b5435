#pragma once

#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/sequence/SequenceCtrl.h"

class MotionListData;
class VfxSequenceCtrl;

/// An effect that an act or a motion starts on a given frame.
class VfxSequence
{
public:
    enum class CREATE_TYPE
    {
        ON_FRAME,
        NEVER, ///< Like ON_HIT, left to the act's own code.
        ON_HIT,
    };

    enum class STOP_TYPE
    {
        STOP,
        STOP_FORCE,
        KEEP,
    };

    enum class QUAKE_TYPE
    {
        NONE,
        Y_SMALL,
        Y_LARGE,
        Z_SMALL,
        Z_LARGE,
    };

    enum class PLACE_TYPE
    {
        NONE,
        PLACE_ON_UNIT_POS,
        ATTACH_UNIT,
        ATTACH_CAMERA,
        ATTACH_JOINT_ONLY,
        PLACE_ON_JOINT,
    };

    enum class DISP_TYPE
    {
        DEFAULT,
        BILLBOARD,
        CORRECT_SCALE,
        FACE_FRONT,
        FIX_UPSIDE_DOWN,
    };

    enum class GRAPHICS_LEVEL
    {
        ON,
        OFF,
    };

    /// Whether the row shows at the present graphics level.
    bool IsShown() const;

    std::string VfxName; ///< May be an alias of the unit's model.
    float StartFrame = 0;
    float EndFrame = 0; ///< Counts only when it lies after StartFrame.
    CREATE_TYPE CreateType = CREATE_TYPE::ON_FRAME;
    STOP_TYPE StopType = STOP_TYPE::KEEP;
    QUAKE_TYPE QuakeType = QUAKE_TYPE::NONE;
    PLACE_TYPE PlaceType = PLACE_TYPE::NONE;
    std::string AttachJoint;
    DISP_TYPE DispType = DISP_TYPE::DEFAULT;
    VfxObject::BILLBOARD_TYPE BillboardType = VfxObject::BILLBOARD_TYPE::WORLD;
    float BillboardOffset = 0;
    Vec3 PositionOffset;
    Vec3 RotationOffset; ///< Euler angles.
    bool IgnoreParentRotation = false;
    Vec3 ScaleOffset{1, 1, 1};
    bool IgnoreParentScale = false;
    GRAPHICS_LEVEL LowGraphicsLevel = GRAPHICS_LEVEL::ON;
    GRAPHICS_LEVEL MiddleGraphicsLevel = GRAPHICS_LEVEL::ON;
    GRAPHICS_LEVEL HighGraphicsLevel = GRAPHICS_LEVEL::ON;
};

/// A running effect row.
class VfxClip : public SequenceClip
{
public:
    /// Places the effects of clips that have just started; acts call it from OnCreateVfx.
    static void PlaceVfx(const std::vector<Shared<VfxClip>>& clips, Ref<UnitBase> parent);
    /// Of rows that offer variants of one look, stops the effect of the clip at `index` at once and hides it, so that
    /// another shows alone. An index past the list, or a clip without an effect, leaves all as it is.
    static void DropVariant(const std::vector<Shared<VfxClip>>& clips, size_t index);

    /// True in the step that starts the clip, whether or not it shows an effect.
    bool Move();
    /// Ends the effect as its row says.
    void Finish();
    void Stop(VfxSequence::STOP_TYPE stopType);

    VfxHandle VfxObject;
    Shared<::VfxSequence> VfxSequence;
    Ref<::VfxSequenceCtrl> VfxSequenceCtrl;

private:
    void CreateEffect();
    void Shake() const;
    void Place(UnitBase& parent) const;
    void PlaceOnce(UnitBase& parent) const;
    void ApplyDispType(UnitBase& parent) const;

    bool _IsFinishedByTime = false;
};

/// Plays one channel of a unit's effect rows.
class VfxSequenceCtrl : public SequenceCtrl
{
public:
    Shared<VfxClip> SetVfxSequence(Shared<VfxSequence> row);
    /// Replaces all clips by the rows of a new motion.
    void SetVfxSequenceByMotion(Shared<MotionListData> motion);
    void Move();
    /// Finishes every clip, and goes on with the KEEP rows only.
    void Finish();
    /// Finishes and forgets every clip; the effects of KEEP rows play on.
    void Final();
    void StopAll(VfxSequence::STOP_TYPE stopType);
    void StopForceAll();

    /// While false, rows start without their effects.
    bool Active = true;
    std::vector<Shared<VfxClip>> VfxList;
};
