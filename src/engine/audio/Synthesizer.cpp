/*
 * Renders a track by adding its notes into a buffer of samples. RenderTrack makes one Voice for
 * each note and asks it for its samples in order. At the start of each block of 32 samples the
 * voice works out its pitch, modulation, filter and level slope, and the samples of the block
 * share them. Each sample then runs from the oscillator through the low-pass and high-pass to the
 * envelope's level.
 */
#include "engine/audio/Synthesizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace engine
{
namespace synthesizer
{

constexpr float Tau = 2.0f * std::numbers::pi_v<float>;
constexpr float SampleSeconds = 1.0f / AudioSampleRate;
/// Pitch, filter and envelope are worked out once for this many samples.
constexpr int BlockSamples = 32;
/// A decay has fallen to e^-4, about 2 %, at its nominal end.
constexpr float DecayTimeConstants = 4.0f;
// Stays below half the sample rate, where the tangent in BeginBlock would grow without bound.
constexpr float MaxCutoff = 0.45f * AudioSampleRate;

float Frequency(float midiPitch)
{
    // Twelve semitones double the frequency: 69 gives 440 Hz and 81 gives 880 Hz.
    return 440.0f * std::exp2((midiPitch - 69.0f) / 12.0f);
}

float Fraction(float cycles)
{
    return cycles - std::floor(cycles);
}

/// Rounds off a waveform's jump, which would otherwise alias.
float JumpCorrection(float phase, float step)
{
    // Acts within one step on either side of the wrap. It is -1 at phase 0 and nears 1 just below
    // phase 1, so that Saw passes through 0 there instead of leaping from 1 to -1.
    if (phase < step)
        return -(1.0f - phase / step) * (1.0f - phase / step);
    if (phase > 1.0f - step)
        return ((phase - 1.0f) / step + 1.0f) * ((phase - 1.0f) / step + 1.0f);
    return 0.0f;
}

/// One sounding note.
class Voice
{
public:
    // The length is at least one sample because BeginBlock divides by it. The seed is made odd
    // because a noise state of 0 would stay 0 for good.
    Voice(const Instrument& instrument, float length, float pitch, uint32_t noiseSeed)
        : _Instrument(instrument), _Length(std::max(length, SampleSeconds)), _Pitch(pitch), _Noise(noiseSeed | 1)
    {
        // A HighPass of 0 makes this 0, so that _Rumble stays 0 and the input passes unchanged.
        _HighPassRate = 1.0f - std::exp(-Tau * instrument.HighPass * SampleSeconds);
    }

    // The release sounds after the note's length, not within it.
    int SampleCount() const { return static_cast<int>((_Length + _Instrument.Release) * AudioSampleRate); }

    // Must be called with 0, 1, 2 and so on: phases, filter state and level carry over from the
    // sample before.
    float Sample(int index)
    {
        if (index % BlockSamples == 0)
            BeginBlock(static_cast<float>(index) * SampleSeconds);
        _Level += _LevelStep;
        return Filter(Oscillate()) * _Level;
    }

private:
    float DecayAt(float time) const
    {
        // Stays at 1 until the attack is over, then falls exponentially towards 0.
        return std::exp(-DecayTimeConstants * std::max(0.0f, time - _Instrument.Attack) /
                        std::max(_Instrument.Decay, SampleSeconds));
    }

    float EnvelopeAt(float time) const
    {
        const float attack = std::min(1.0f, time / std::max(_Instrument.Attack, SampleSeconds));
        // Above 1 before the note's length is reached, hence the clamp; halfway through the
        // release it is 0.5.
        const float release =
            std::clamp(1.0f - (time - _Length) / std::max(_Instrument.Release, SampleSeconds), 0.0f, 1.0f);
        return attack * std::lerp(_Instrument.Sustain, 1.0f, DecayAt(time)) * release;
    }

    void BeginBlock(float time)
    {
        const float progress = std::min(1.0f, time / _Length);
        const float vibrato = _Instrument.Vibrato * std::sin(Tau * _Instrument.VibratoRate * time);
        // Half a cycle per sample is the highest pitch that the sample rate can carry.
        _Step = std::min(0.5f, Frequency(_Pitch + _Instrument.Slide * progress + vibrato) * SampleSeconds);
        _Modulation = _Instrument.ModulationDepth * DecayAt(time);
        // Aims at the envelope's value at the block's end, starting from the present level, so
        // that the level never jumps between blocks.
        _LevelStep = (EnvelopeAt(time + BlockSamples * SampleSeconds) - _Level) / BlockSamples;
        if (_Instrument.LowPass > 0.0f)
        {
            // The sweep is even in pitch, not in hertz: from 8000 to 2000 it passes 4000 halfway.
            const float sweep = _Instrument.LowPassEnd > 0.0f ? _Instrument.LowPassEnd / _Instrument.LowPass : 1.0f;
            const float cutoff = std::min(MaxCutoff, _Instrument.LowPass * std::pow(sweep, progress));
            _FilterGain = std::tan(0.5f * Tau * cutoff * SampleSeconds);
        }
    }

    float Oscillate()
    {
        _Phase = Fraction(_Phase + _Step);
        float phase = _Phase;
        if (_Instrument.ModulationDepth != 0.0f)
        {
            _ModulatorPhase = Fraction(_ModulatorPhase + _Step * _Instrument.ModulationRatio);
            phase = Fraction(phase + _Modulation * std::sin(Tau * _ModulatorPhase));
        }
        switch (_Instrument.Wave)
        {
        case Waveform::Sine: return std::sin(Tau * phase);
        case Waveform::Triangle: return 4.0f * std::abs(phase - 0.5f) - 1.0f;
        case Waveform::Saw: return Saw(phase);
        // The difference of two shifted saws is a pulse with no constant offset: a Duty of 0.25
        // gives -0.5 for three quarters of the cycle and 1.5 for the rest.
        case Waveform::Square: return Saw(phase) - Saw(Fraction(phase + _Instrument.Duty));
        case Waveform::Noise: return NextNoise();
        }
        return 0.0f;
    }

    float Saw(float phase) const { return 2.0f * phase - 1.0f - JumpCorrection(phase, _Step); }

    float NextNoise()
    {
        _Noise ^= _Noise << 13;
        _Noise ^= _Noise >> 17;
        _Noise ^= _Noise << 5;
        return static_cast<float>(static_cast<int32_t>(_Noise)) / static_cast<float>(INT32_MAX);
    }

    /// A state-variable low-pass, which stays stable under fast sweeps, then a one-pole high-pass.
    float Filter(float input)
    {
        if (_Instrument.LowPass > 0.0f)
        {
            // Full resonance still leaves a damping of 0.1, so that the ringing dies away.
            const float damping = 2.0f - 1.9f * std::clamp(_Instrument.Resonance, 0.0f, 1.0f);
            const float band = (_Band + _FilterGain * (input - _Low)) / (1.0f + _FilterGain * (_FilterGain + damping));
            input = _Low + _FilterGain * band;
            _Band = 2.0f * band - _Band;
            _Low = 2.0f * input - _Low;
        }
        _Rumble += _HighPassRate * (input - _Rumble);
        return input - _Rumble;
    }

    // Only a reference, so the instrument must outlive the voice.
    const Instrument& _Instrument;
    float _Length;
    float _Pitch;
    uint32_t _Noise;
    float _Phase = 0.0f, _ModulatorPhase = 0.0f, _Step = 0.0f, _Modulation = 0.0f;
    float _Level = 0.0f, _LevelStep = 0.0f;
    float _FilterGain = 0.0f, _Band = 0.0f, _Low = 0.0f, _HighPassRate = 0.0f, _Rumble = 0.0f;
};

} // namespace synthesizer

void RenderTrack(const SoundTrack& track, std::span<float> samples, bool loops)
{
    constexpr uint32_t SeedStep = 0x9E3779B9;
    // Each note gets its own noise, yet every render of the track gives the same samples.
    uint32_t seed = 0;
    for (const auto& [start, length, pitch, loudness] : track.Notes)
    {
        synthesizer::Voice voice(track.Instrument, length, pitch, seed += SeedStep);
        const float gain = loudness * track.Instrument.Volume;
        const int count = voice.SampleCount();
        size_t at = static_cast<size_t>(std::max(0.0f, start) * AudioSampleRate);
        // The check for an empty buffer must come before the modulo, which would divide by zero.
        for (int index = 0; index < count && !samples.empty() && (loops || at < samples.size()); ++index, ++at)
            samples[at % samples.size()] += gain * voice.Sample(index);
    }
}

} // namespace engine
