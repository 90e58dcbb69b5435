#pragma once

#include "core/Core.h"

namespace engine
{
class AudioMixer;
}

namespace SorvaneLibrary
{

/// Binds one parameter of a mixer and converts between it and a volume rate from 0 to 1.
class AudioMixerControl : public engine::Asset
{
public:
    enum class ControlValueType
    {
        LINEAR,
        DB,
    };

    /// Decibels per tenfold change of the rate: half the rate is 10 dB less, which sounds half as loud.
    static constexpr float TEN_DIVIDE_LOG10_2 = 33.21928f;

    int ControlId = 0;
    Shared<engine::AudioMixer> TargetMixer;
    std::string ExposedParameter;
    ControlValueType ValueType = ControlValueType::LINEAR;
    /// Parameter values, not rates.
    float DefaultValue = 0.0f;
    float MinValue = 0.0f;
    float MaxValue = 0.0f;

    void SetValue(float rate);
    float GetValue() const;
    void SetDefault();

private:
    float _ConvertRateToValue(float rate) const;
    float _ConvertValueToRate(float value) const;
};

} // namespace SorvaneLibrary
