/*
 * Plays the audio sources below one node as a single sound. Initialize collects the sources and
 * must come before Play, which schedules them on the audio clock; OnFrame then advances one timer
 * that the fade-in and the fade-out share. Stop only begins the fade-out, and the node is
 * destroyed in a later frame.
 */
#include "core/audio/AudioVoice.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"

namespace SorvaneLibrary
{

void AudioVoice::Initialize(bool sequence)
{
    _Sequence = sequence;
    _AudioSources = GetComponentsInChildren<engine::AudioSource>();
    _IsInitialized = true;
}

void AudioVoice::Play(float fadeIn, float volume, const std::vector<float>& delays, bool ignoreStop)
{
    _FadeInTime = _Timer = fadeIn;
    _IgnoreStop = ignoreStop;
    _Volume = volume;
    SetVolume(fadeIn != 0.0f ? 0.0f : volume);

    double offset = 0.0;
    for (size_t index = 0; index < _AudioSources.size(); ++index)
    {
        // The offset adds up clip lengths but no delays: in a sequence of clips of 2 s and 3 s
        // with delays 0 and 0.5, the second starts at 2.5 s.
        const float delay = delays.size() == _AudioSources.size() ? delays[index] : 0.0f;
        _AudioSources[index]->PlayScheduled(engine::Audio::Clock() + offset + delay);
        if (_Sequence)
            offset += _AudioSources[index]->Clip->Length;
    }
}

void AudioVoice::Stop(float fadeOut, bool force)
{
    if ((_IgnoreStop && !force) || _IsStopping)
        return;
    _IsStopping = true;
    // The fade starts from the current volume, so a stop in the middle of a fade-in does not jump
    // to full volume first.
    _FadeOutVolume = _AudioSources.empty() ? 0.0f : _AudioSources.front()->Volume;
    _FadeOutTime = _Timer = std::max(fadeOut, 0.0f);
    if (_Timer == 0.0f)
        SetVolume(0.0f);
}

void AudioVoice::Pause()
{
    _IsPausing = true;
    for (const Ref<engine::AudioSource>& source : _AudioSources)
        source->Pause();
}

void AudioVoice::UnPause()
{
    _IsPausing = false;
    for (const Ref<engine::AudioSource>& source : _AudioSources)
        source->UnPause();
}

void AudioVoice::OnFrame()
{
    // Unscaled, so that slow motion does not slow fades; capped, so that a hitch does not swallow one.
    constexpr float MaxStepSeconds = 0.033f;
    if (!_IsInitialized)
        return;
    const float step = std::min(MaxStepSeconds, engine::Time::UnscaledDelta());
    // Stopping is tested before pausing, so a paused voice that is stopped still fades out and
    // goes away.
    if (_IsStopping)
        StepFadeOut(step);
    else if (!_IsPausing)
        StepPlaying(step);
}

void AudioVoice::SetVolume(float volume)
{
    for (const Ref<engine::AudioSource>& source : _AudioSources)
        source->Volume = volume;
}

void AudioVoice::StepFadeOut(float step)
{
    // This test also covers a stop without a fade, where _FadeOutTime is zero and the division
    // below must not be reached.
    if (_Timer == 0.0f)
    {
        GetNode()->Destroy();
        return;
    }
    _Timer = std::max(0.0f, _Timer - step);
    SetVolume(_FadeOutVolume * _Timer / _FadeOutTime);
}

void AudioVoice::StepPlaying(float step)
{
    for (const Ref<engine::AudioSource>& source : _AudioSources)
    {
        if (_FadeInTime != 0.0f && _Timer != 0.0f)
        {
            _Timer = std::max(0.0f, _Timer - step);
            SetVolume(_Volume * (1.0f - _Timer / _FadeInTime));
        }
        if (source->IsPlaying())
            return;
    }
    GetNode()->Destroy();
}

} // namespace SorvaneLibrary
