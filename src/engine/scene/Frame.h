#pragma once

namespace engine
{
/// The order of a frame: input; first-frame hooks; updates; tasks that waited a frame or a time; animation; late
/// updates; simulation; drawing; tasks that waited for the frame's end; destruction; a pending scene load.
namespace Frame
{
/// The places at which the engine's services join in.
enum class Phase
{
    Input,
    Animation,
    Simulation, ///< what follows the final poses: particles, trails, interface layout
    Drawing,
    Reset ///< not part of a frame: run by `Frame::Reset`, to forget what a service holds
};

void Run(float deltaSeconds);

/// Destroys everything, kept nodes too, and returns the engine to its state before the first frame.
void Reset();
} // namespace Frame

/// Makes a function part of every frame, declared at namespace scope beside it. Within a phase a lower order runs
/// first.
struct FrameStep
{
    FrameStep(Frame::Phase phase, int order, void (*step)());
};
} // namespace engine
