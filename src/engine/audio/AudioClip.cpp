/*
 * Turns a clip's recipe of notes into mono samples at an even loudness. GetSamples copies what
 * rendering needs into a Recipe, passes it to Render and keeps the shared future, so that later
 * calls get the same result. Render adds up the tracks, then the echoes, then the fade at the end,
 * and scales last, so that the level accounts for all that came before.
 */
#include "engine/audio/AudioClip.h"

#include "engine/object/Reflect.h"

#include <algorithm>
#include <cmath>
#include <numeric>

REFLECT_ENUM(engine::Waveform, Sine, Triangle, Saw, Square, Noise);
REFLECT(engine::Instrument, void,
        FIELDS(Wave, Volume, Attack, Decay, Sustain, Release, Slide, Vibrato, VibratoRate, Duty, ModulationRatio,
               ModulationDepth, LowPass, LowPassEnd, Resonance, HighPass));
REFLECT(engine::SoundTrack, void, FIELDS(Instrument, Notes));
REFLECT(engine::AudioClip, engine::Asset, FIELDS(Length, Seamless, Loudness, EchoTime, EchoLevel, Tracks));

namespace engine
{
namespace audio_clip
{

using Samples = AudioClip::Samples;

constexpr float LongClipSeconds = 3.0f;
constexpr float MaxPeak = 0.95f;
constexpr size_t LoudnessWindow = AudioSampleRate / 10;
constexpr size_t EndFadeSamples = AudioSampleRate / 100;
constexpr int EchoCount = 3;

/// A copy of what rendering needs, which may outlive the clip.
struct Recipe
{
    size_t SampleCount;
    bool Seamless;
    float Loudness, EchoTime, EchoLevel;
    std::vector<SoundTrack> Tracks;
};

void AddEchoes(const Recipe& recipe, Samples& samples)
{
    // Echoes read from this copy, since reading the buffer being written would echo the echoes. An
    // EchoLevel of 0.5 gives repeats at 0.5, 0.25 and 0.125.
    const Samples dry = samples;
    for (int echo = 1; echo <= EchoCount; ++echo)
    {
        const float level = std::pow(recipe.EchoLevel, static_cast<float>(echo));
        const auto delay = static_cast<size_t>(recipe.EchoTime * static_cast<float>(echo * AudioSampleRate));
        for (size_t index = 0; index < dry.size() && (recipe.Seamless || index + delay < dry.size()); ++index)
            samples[(index + delay) % dry.size()] += level * dry[index];
    }
}

void FadeEnd(Samples& samples)
{
    // Runs backwards from the last sample, which becomes exactly 0, so that a cut note does not
    // click.
    for (size_t left = 0; left < std::min(EndFadeSamples, samples.size()); ++left)
        samples[samples.size() - 1 - left] *= static_cast<float>(left) / EndFadeSamples;
}

void Normalize(float loudness, Samples& samples)
{
    float peak = 0.0f, energy = 0.0f, maxEnergy = 0.0f;
    for (size_t index = 0; index < samples.size(); ++index)
    {
        // The sum restarts at each window of 4410 samples.
        energy = samples[index] * samples[index] + (index % LoudnessWindow == 0 ? 0.0f : energy);
        maxEnergy = std::max(maxEnergy, energy);
        peak = std::max(peak, std::abs(samples[index]));
    }
    // Silent or empty samples stay as they are; the gain would divide by zero.
    if (maxEnergy <= 0.0f)
        return;
    // With a loudest RMS of 0.1, a peak of 0.5 and a loudness of 0.25, the peak limit of 1.9 wins
    // over 2.5.
    const float gain = std::min(loudness / std::sqrt(maxEnergy / LoudnessWindow), MaxPeak / peak);
    for (float& sample : samples)
        sample *= gain;
}

Samples Render(const Recipe& recipe)
{
    Samples samples(recipe.SampleCount);
    for (const SoundTrack& track : recipe.Tracks)
        RenderTrack(track, samples, recipe.Seamless);
    if (recipe.EchoLevel > 0.0f)
        AddEchoes(recipe, samples);
    if (!recipe.Seamless)
        FadeEnd(samples);
    Normalize(recipe.Loudness, samples);
    return samples;
}

} // namespace audio_clip

size_t AudioClip::SampleCount() const
{
    return static_cast<size_t>(std::llround(std::max(0.0, static_cast<double>(Length)) * AudioSampleRate));
}

std::shared_future<AudioClip::Samples> AudioClip::GetSamples()
{
    if (_Samples.valid())
        return _Samples;
    const bool isLong = Length > audio_clip::LongClipSeconds;
    _Samples = std::async(isLong ? std::launch::async : std::launch::deferred, audio_clip::Render,
                          audio_clip::Recipe{SampleCount(), Seamless, Loudness, EchoTime, EchoLevel, Tracks});
    // Runs the deferred render here; otherwise it would run in whichever thread first waits for
    // the result.
    if (!isLong)
        _Samples.wait();
    return _Samples;
}

} // namespace engine
