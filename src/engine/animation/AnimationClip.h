#pragma once

#include "engine/assets/Asset.h"
#include "engine/object/Json.h"

#include <array>
#include <string>
#include <vector>

namespace engine
{
/// Up to four numbers: the value of an animated property.
using TrackValue = std::array<float, 4>;

/// The keys of one property of one node.
struct AnimationTrack
{
    enum class Easing
    {
        /// Flows through the keys without overshooting them, at rest on the first and the last.
        Smooth,
        Linear,
        /// Holds each key until the next.
        Step,
    };

    TrackValue Sample(float time) const;

    /// A path from the animator's node or the name of any node below it; empty for that node itself.
    std::string Node;
    /// The class of a component of that node; empty for the node's own properties.
    std::string Component;
    /// Of a node: "Position", "Offset" (added to its rest position), "Rotation" (Euler), "Scale" or "Active".
    /// Of a component: "Enabled" or a reflected number, flag, vector or colour. Of a renderer also "Material." and
    /// the name of a colour or number. A suffix such as ".x" or ".a" picks one channel,
    /// and a scale of one number is uniform.
    std::string Property;
    /// How many numbers a value has.
    int Width = 1;
    /// For each key, its time in seconds and then its value.
    std::vector<float> Keys;
    Easing Ease = Easing::Smooth;
};

/// Calls a reflected method on the components of the animator's node when playback passes a time.
struct AnimationEvent
{
    float Time = 0.0f;
    std::string Method;
    Json Argument;
};

/// A motion: properties that change over a length of time.
class AnimationClip : public Asset
{
public:
    /// In seconds.
    float Length = 1.0f;
    bool Loop = false;
    std::vector<AnimationTrack> Tracks;
    std::vector<AnimationEvent> Events;
};
} // namespace engine
