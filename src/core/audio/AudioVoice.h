#pragma once

#include "core/Core.h"

namespace engine
{
class AudioSource;
}

namespace SorvaneLibrary
{

/// One play of a sound bank: fades its sources in and out, and removes its own node when nothing plays any more.
class AudioVoice : public engine::Component
{
public:
    /// Takes the node's sources; in a sequence they play one after another instead of together.
    void Initialize(bool sequence);
    /// The delays apply only when there is one for each source.
    void Play(float fadeIn, float volume, const std::vector<float>& delays, bool ignoreStop);
    void Stop(float fadeOut, bool force);
    void Stop() { Stop(_FadeOutTime, false); }
    void Pause();
    void UnPause();

protected:
    void OnFrame() override;

private:
    void SetVolume(float volume);
    void StepFadeOut(float step);
    void StepPlaying(float step);

    bool _IsInitialized = false;
    std::vector<Ref<engine::AudioSource>> _AudioSources;
    bool _Sequence = false;
    bool _IsStopping = false;
    bool _IsPausing = false;
    float _FadeInTime = 0.0f;
    float _FadeOutTime = 0.0f;
    float _FadeOutVolume = 0.0f;
    float _Volume = 0.0f;
    float _Timer = 0.0f;
    bool _IgnoreStop = false;
};

} // namespace SorvaneLibrary
