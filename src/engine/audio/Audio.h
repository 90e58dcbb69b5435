#pragma once

#include <memory>
#include <vector>

namespace engine
{

struct AudioPlayback;

/// Mixes the playing sources. Without a device nothing is synthesised, but the clock runs and sounds end on time.
class Audio
{
public:
    /// False when there is no device; the game then runs silent. Once opened, or tried, it stays so until closed.
    static bool OpenDevice();
    /// Leaves opening the device, which takes milliseconds, to a later `OpenDevice`; a sound that starts before
    /// then opens it first, so that none is lost.
    static void DeferDevice();
    static void CloseDevice();

    /// Seconds of sound mixed so far, as of the frame's start.
    static double Clock();

    /// Stands in for the device until the engine is reset: each frame's sound is appended to the samples.
    static void RecordInto(std::shared_ptr<std::vector<float>> samples);

    static void Start(std::shared_ptr<AudioPlayback> playback);
};

} // namespace engine
