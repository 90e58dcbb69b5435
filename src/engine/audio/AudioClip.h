#pragma once

#include "engine/assets/Assets.h"
#include "engine/audio/Synthesizer.h"

#include <future>

namespace engine
{

/// A sound as a recipe of notes, synthesised in mono when it is first heard.
class AudioClip : public Asset
{
public:
    using Samples = std::vector<float>;

    /// Seconds.
    float Length = 0.0f;
    /// Notes and echoes that outlast the end sound on at the start, so that the clip repeats without a seam.
    bool Seamless = false;
    /// The clip is scaled so that its loudest tenth of a second has this RMS level, as far as it can without clipping.
    float Loudness = 0.25f;
    float EchoTime = 0.0f;
    float EchoLevel = 0.0f;
    std::vector<SoundTrack> Tracks;

    size_t SampleCount() const;
    /// A short clip is ready at once; a long one is made on another thread, so that the frame does not wait.
    std::shared_future<Samples> GetSamples();

private:
    std::shared_future<Samples> _Samples;
};

} // namespace engine
