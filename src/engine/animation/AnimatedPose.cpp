/*
 * Blends animation clips into node properties through one slot per property, shared by all clips
 * that animate it. Evaluate samples a clip into one end of the blend, and Blend then mixes both
 * ends, writes the result and clears them. Slots are only ever added, so the indexes cached for
 * each clip stay valid.
 */
#include "engine/animation/AnimatedPose.h"

#include "engine/object/Log.h"

#include <cmath>
#include <utility>

namespace engine
{
const std::vector<size_t>& AnimatedPose::SlotsOf(const AnimationClip& clip)
{
    const auto [slots, isNewClip] = _slotsByClip.try_emplace(&clip);
    if (!isNewClip)
        return slots->second;

    for (const AnimationTrack& track : clip.Tracks)
    {
        const std::string target = track.Node + ':' + track.Component + ':' + track.Property;
        const auto [slot, isNewTarget] = _slotByTarget.try_emplace(target, _slots.size());
        if (isNewTarget)
        {
            AnimatedProperty property(_root, track);
            // The slot is added in spite of a problem, because slots are matched to the clip's
            // tracks by position. The error is logged only when the target is first met.
            if (!property.Problem().empty())
                Log::Error("The clip \"{}\" on \"{}\": {}.", clip.Name, _root->Path(), property.Problem());
            // Read before this pose first writes the property, so it is the value that
            // ReturnToRest brings back.
            const TrackValue rest = property.Read();
            _slots.push_back({std::move(property), rest, rest, rest, {}, {}});
        }
        slots->second.push_back(slot->second);
    }
    return slots->second;
}

void AnimatedPose::Evaluate(const Sample& sample, std::optional<TrackValue> Slot::* end)
{
    if (!sample.Clip)
        return;
    const AnimationClip& clip = *sample.Clip;
    const bool wraps = clip.Loop && clip.Length > 0.0f;
    // Rounding down also wraps negative times: with a length of 2, a time of 5 becomes 1 and -0.5
    // becomes 1.5.
    const float time = wraps ? sample.Time - std::floor(sample.Time / clip.Length) * clip.Length : sample.Time;
    const std::vector<size_t>& slots = SlotsOf(clip);
    for (size_t i = 0; i < slots.size(); ++i)
        _slots[slots[i]].*end = clip.Tracks[i].Sample(time);
}

void AnimatedPose::Show(const Sample& sample, bool writeDefaults)
{
    Blend(Sample{}, sample, 1.0f, writeDefaults);
}

void AnimatedPose::Blend(const std::optional<Sample>& from, const Sample& to, float weight, bool writeDefaults)
{
    if (from)
        Evaluate(*from, &Slot::From);
    Evaluate(to, &Slot::To);

    // Writing a property can run hooks that reach this pose again, so the loop goes by index.
    for (size_t i = 0; i < _slots.size(); ++i)
    {
        Slot& slot = _slots[i];
        // Both ends are emptied as they are taken, so a property that the next clips leave out
        // does not reuse an old value.
        const std::optional<TrackValue> start = std::exchange(slot.From, std::nullopt);
        const std::optional<TrackValue> end = std::exchange(slot.To, std::nullopt);
        if (!start && !end && !writeDefaults)
            continue;
        // Stands in for an end that no clip gives: the rest value, or else the value last shown.
        const TrackValue& unset = writeDefaults ? slot.Rest : slot.Shown;
        // At full weight the start plays no part. A slot made after the last snapshot still has
        // its rest value there, so a blend without a start clip begins at rest.
        slot.Shown = weight >= 1.0f
                         ? end.value_or(unset)
                         : slot.Property.Mix(from ? start.value_or(unset) : slot.Snapshot, end.value_or(unset), weight);
        slot.Property.Write(slot.Shown);
    }
}

void AnimatedPose::TakeSnapshot()
{
    for (Slot& slot : _slots)
        slot.Snapshot = slot.Shown;
}

void AnimatedPose::ReturnToRest()
{
    for (Slot& slot : _slots)
    {
        // Shown is reset too, so that later blends and snapshots start from what the property now
        // holds.
        slot.Shown = slot.Rest;
        slot.Property.Write(slot.Rest);
    }
}
} // namespace engine
