#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/object/Ref.h"

#include <atomic>

namespace engine
{

class AudioSource;

/// One run of a clip, shared between its source and the mixing thread.
struct AudioPlayback
{
    std::atomic<bool> IsFinished = false;

    // The main thread's.
    Ref<AudioSource> Source;
    Shared<AudioClip> Clip;

    // Guarded by the mixer's lock once started.
    std::shared_future<AudioClip::Samples> Samples;
    size_t SampleCount = 0;
    /// Output samples still to wait.
    int64_t Delay = 0;
    double Position = 0.0;
    double Rate = 1.0;
    bool Loops = false;
    bool IsPaused = false;
    float Gain = 0.0f;
    /// The gain that the last block ended with; the next one glides from it, so that fades do not crackle.
    float HeardGain = 0.0f;
};

} // namespace engine
