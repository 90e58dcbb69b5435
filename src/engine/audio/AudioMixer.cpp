/*
 * Turns the sum of a group's named decibel levels into a linear gain.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/object/Reflect.h"

#include <cmath>

REFLECT(engine::AudioMixer, engine::Asset);
REFLECT(engine::AudioMixerGroup, engine::Asset, FIELDS(Mixer, Parameters));

namespace engine
{

float AudioMixer::GetFloat(const std::string& parameter) const
{
    const auto found = _Parameters.find(parameter);
    return found != _Parameters.end() ? found->second : 0.0f;
}

float AudioMixerGroup::Gain() const
{
    float decibels = 0.0f;
    for (const std::string& parameter : Parameters)
        decibels += Mixer->GetFloat(parameter);
    // Adding decibels multiplies gains: -6 and -14 make -20, a gain of 0.1. Without parameters the
    // gain is 1.
    return decibels <= AudioMixer::SilentDecibels ? 0.0f : std::pow(10.0f, decibels / 20.0f);
}

} // namespace engine
