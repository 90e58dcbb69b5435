#pragma once

#include "engine/animation/AnimatedProperty.h"

#include <map>

namespace engine
{
/// The properties below one node that an animator has touched, and the blending of clips into them.
class AnimatedPose
{
public:
    struct Sample
    {
        /// None animates nothing.
        const AnimationClip* Clip = nullptr;
        float Time = 0.0f;
    };

    explicit AnimatedPose(Ref<Node> root) : _root(root) {}

    void Show(const Sample& sample, bool writeDefaults);
    /// Without `from`, the blend starts at the snapshot.
    void Blend(const std::optional<Sample>& from, const Sample& to, float weight, bool writeDefaults);
    /// Remembers the values last written.
    void TakeSnapshot();
    void ReturnToRest();

private:
    struct Slot
    {
        AnimatedProperty Property;
        TrackValue Rest{};
        TrackValue Shown{};
        TrackValue Snapshot{};
        /// The two ends of this frame's blend, where a clip gives them.
        std::optional<TrackValue> From;
        std::optional<TrackValue> To;
    };

    /// The slot of each of the clip's tracks.
    const std::vector<size_t>& SlotsOf(const AnimationClip& clip);
    void Evaluate(const Sample& sample, std::optional<TrackValue> Slot::* end);

    Ref<Node> _root;
    std::vector<Slot> _slots;
    std::map<std::string, size_t> _slotByTarget;
    /// Only ever looked up; the controller keeps the clips alive.
    std::map<const AnimationClip*, std::vector<size_t>> _slotsByClip;
};
} // namespace engine
