/*
 * Samples a track at a given time from its flat array of keys. Sample finds the key at or before
 * that time once, then steps a Channel view through the numbers of the value, holding the key or
 * interpolating towards the next.
 */
#include "engine/animation/AnimationClip.h"

#include "engine/object/Reflect.h"

#include <algorithm>

REFLECT_ENUM(engine::AnimationTrack::Easing, Smooth, Linear, Step);
REFLECT(engine::AnimationTrack, void, FIELDS(Node, Component, Property, Width, Keys, Ease));
REFLECT(engine::AnimationEvent, void, FIELDS(Time, Method, Argument));
REFLECT(engine::AnimationClip, engine::Asset, FIELDS(Length, Loop, Tracks, Events));

namespace engine
{
namespace animation_clip
{
/// One channel of a track's keys.
struct Channel
{
    // With three numbers per value the stride is 4, so key 2 has its time at index 8 and its
    // second number at index 10.
    float Time(int key) const { return Keys[key * Stride]; }
    float Value(int key) const { return Keys[key * Stride + 1 + Index]; }

    /// The harmonic mean of the slopes on both sides, which is flat at a peak and so never overshoots.
    float Slope(int key) const
    {
        // The ends are at rest, and keys that share a time would divide by zero below.
        if (key == 0 || key == Count - 1 || Time(key) <= Time(key - 1) || Time(key + 1) <= Time(key))
            return 0.0f;
        const float before = (Value(key) - Value(key - 1)) / (Time(key) - Time(key - 1));
        const float after = (Value(key + 1) - Value(key)) / (Time(key + 1) - Time(key));
        // Slopes of 1 and 3 give 2 * 1 * 3 / 4 = 1.5; slopes of opposite sign give 0.
        return before * after > 0.0f ? 2.0f * before * after / (before + after) : 0.0f;
    }

    // Needs a time strictly between this key and the next, which Sample ensures, so the span is
    // above zero.
    float Between(int key, float time, AnimationTrack::Easing ease) const
    {
        const float span = Time(key + 1) - Time(key);
        const float t = (time - Time(key)) / span;
        const float rise = Value(key + 1) - Value(key);
        if (ease == AnimationTrack::Easing::Linear)
            return Value(key) + rise * t;
        const float lean = span * t * (1.0f - t) * (Slope(key) * (1.0f - t) - Slope(key + 1) * t);
        return Value(key) + rise * t * t * (3.0f - 2.0f * t) + lean;
    }

    const float* Keys;
    int Stride;
    int Count;
    int Index;
};
} // namespace animation_clip

TrackValue AnimationTrack::Sample(float time) const
{
    TrackValue value{};
    const int stride = std::max(Width, 1) + 1;
    // The integer division drops an incomplete key at the end.
    animation_clip::Channel channel{Keys.data(), stride, static_cast<int>(Keys.size()) / stride, 0};
    if (channel.Count == 0)
        return value;

    int key = 0;
    // Of several keys at the same time the last one wins, which allows a sudden jump.
    while (key + 1 < channel.Count && channel.Time(key + 1) <= time)
        ++key;
    const bool holds = Ease == Easing::Step || key + 1 == channel.Count || time <= channel.Time(key);
    for (; channel.Index < std::min(Width, static_cast<int>(value.size())); ++channel.Index)
        value[channel.Index] = holds ? channel.Value(key) : channel.Between(key, time, Ease);
    return value;
}
} // namespace engine
