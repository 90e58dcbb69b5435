#pragma once

#include "core/Core.h"
#include "core/Table.h"
#include "masterdata/enums/CharacterTypes.h"

namespace engine
{
class AnimationClip;
}
class CollisionSequence;
class SeSequence;
class VfxSequence;

/// The movement per frame that a motion gives its unit from one frame on.
struct MotionDeltaPosData : TableData
{
    float Frame = 0;
    Vec3 DeltaPos;      ///< In the unit's own axes.
    float DeltaRot = 0; ///< Degrees about the vertical axis.
};

/// A motion's root motion: a step function over its frames.
class MotionDeltaPos : public Table<MotionDeltaPosData>
{
};

/// One motion, with the shapes, effects and sounds that are keyed to it.
class MotionListData : public TableData
{
public:
    std::string Name;
    Shared<engine::AnimationClip> AnimationClip;
    float InterFrame = -1; ///< Frames of cross-fade into the motion; negative means the default.
    Shared<::CollisionSequence> CollisionSequence;
    bool Loop = false;
    DOMINANT_HAND DominantHand = DOMINANT_HAND::AUTO;
    std::vector<Shared<VfxSequence>> Vfx;
    std::vector<Shared<SeSequence>> SE;
    Shared<MotionDeltaPos> DeltaPos;
};

/// The motions of a job, an enemy or a stage object.
class MotionList : public Table<MotionListData>
{
};

/// Plays one motion in place of another.
struct MotionSwitchListData : TableData
{
    std::string MotName;
    std::string ToSwitchMotName;
};

/// The motions that one model plays differently, such as left-handed variants.
class MotionSwitchList : public Table<MotionSwitchListData>
{
};
