#pragma once

#include <cstdint>

/// The frame clock, in seconds. It only moves between frames.
namespace engine::Time
{
/// The length of this frame, times `Scale`.
float Delta();
float UnscaledDelta();
/// The sum of all `Delta`s so far.
float Now();
/// The sum of all `UnscaledDelta`s so far.
float RealNow();
int64_t FrameCount();

/// Takes effect from the next frame.
void SetScale(float scale);

/// For the frame loop: starts the next frame, or returns to the very first.
void Advance(float seconds);
void Reset();
} // namespace engine::Time
