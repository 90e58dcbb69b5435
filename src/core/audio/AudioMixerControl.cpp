/*
 * Converts a rate to a mixer parameter and back, either linearly between MinValue and MaxValue or
 * on a decibel scale.
 */
#include "core/audio/AudioMixerControl.h"

#include "engine/audio/AudioMixer.h"

REFLECT_ENUM(SorvaneLibrary::AudioMixerControl::ControlValueType, LINEAR, DB);
REFLECT(SorvaneLibrary::AudioMixerControl, engine::Asset,
        FIELDS(ControlId, TargetMixer, ExposedParameter, ValueType, DefaultValue, MinValue, MaxValue));

namespace SorvaneLibrary
{

void AudioMixerControl::SetValue(float rate)
{
    TargetMixer->SetFloat(ExposedParameter, _ConvertRateToValue(rate));
}

float AudioMixerControl::GetValue() const
{
    return _ConvertValueToRate(TargetMixer->GetFloat(ExposedParameter));
}

void AudioMixerControl::SetDefault()
{
    TargetMixer->SetFloat(ExposedParameter, DefaultValue);
}

float AudioMixerControl::_ConvertRateToValue(float rate) const
{
    // The ends take this branch in DB mode too, since the logarithm of 0 is minus infinity.
    // Between them, a rate of 0.5 gives about -10 and 0.25 about -20.
    if (ValueType == ControlValueType::LINEAR || rate <= 0.0f || rate >= 1.0f)
        return std::lerp(MinValue, MaxValue, engine::Clamp01(rate));
    return TEN_DIVIDE_LOG10_2 * std::log10(rate);
}

float AudioMixerControl::_ConvertValueToRate(float value) const
{
    // Equal limits would divide by zero, so they read as 0.
    if (ValueType == ControlValueType::LINEAR)
        return MinValue == MaxValue ? 0.0f : engine::Clamp01((value - MinValue) / (MaxValue - MinValue));
    if (value >= MaxValue)
        return 1.0f;
    // Inverts the logarithm: -10 gives about 0.5.
    return value <= MinValue ? 0.0f : std::pow(10.0f, value / TEN_DIVIDE_LOG10_2);
}

} // namespace SorvaneLibrary
