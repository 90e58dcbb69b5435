#pragma once

#include "engine/assets/Assets.h"

#include <map>

namespace engine
{

/// A set of named levels, in decibels, that its groups follow. A level never set is 0.
class AudioMixer : public Asset
{
public:
    /// At or below this a level is silence.
    static constexpr float SilentDecibels = -80.0f;

    void SetFloat(const std::string& parameter, float value) { _Parameters[parameter] = value; }
    float GetFloat(const std::string& parameter) const;

private:
    std::map<std::string, float> _Parameters;
};

/// An output for sound sources whose volume is the sum of some of a mixer's levels.
class AudioMixerGroup : public Asset
{
public:
    Shared<AudioMixer> Mixer;
    std::vector<std::string> Parameters;

    float Gain() const;
};

} // namespace engine
