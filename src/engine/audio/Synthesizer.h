#pragma once

#include <array>
#include <span>
#include <vector>

namespace engine
{

inline constexpr int AudioSampleRate = 44'100;

enum class Waveform
{
    Sine,
    Triangle,
    Saw,
    Square,
    Noise,
};

/// How a note sounds: one oscillator, optionally frequency-modulated, through a swept filter and an envelope.
struct Instrument
{
    Waveform Wave = Waveform::Sine;
    float Volume = 1.0f;

    // The envelope, in seconds. After the attack the level falls towards Sustain, most of the way within Decay.
    float Attack = 0.002f;
    float Decay = 0.2f;
    float Sustain = 0.0f;
    float Release = 0.03f;

    /// Semitones that the pitch moves over the note's length.
    float Slide = 0.0f;
    /// Depth in semitones.
    float Vibrato = 0.0f;
    float VibratoRate = 5.5f;
    /// The share of a square wave's cycle that is high.
    float Duty = 0.5f;

    /// A sine at this multiple of the pitch bends the phase by ModulationDepth cycles, fading with the decay.
    float ModulationRatio = 1.0f;
    float ModulationDepth = 0.0f;

    /// The low-pass cut-off in hertz at the note's start and end; 0 is no filter, or no sweep.
    float LowPass = 0.0f;
    float LowPassEnd = 0.0f;
    float Resonance = 0.0f;
    float HighPass = 0.0f;
};

/// The notes that one instrument plays.
struct SoundTrack
{
    /// Start and length in seconds, pitch as a MIDI number (69 is 440 Hz), and loudness.
    using Note = std::array<float, 4>;

    engine::Instrument Instrument;
    std::vector<Note> Notes;
};

/// Adds the track to the samples. What sounds past their end wraps to the start when looping, and is cut otherwise.
void RenderTrack(const SoundTrack& track, std::span<float> samples, bool loops);

} // namespace engine
