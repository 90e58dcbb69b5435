#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/scene/Component.h"

namespace engine
{

struct AudioPlayback;

/// Plays one clip. Changes are heard from the end of the frame.
class AudioSource : public Component
{
public:
    Shared<AudioClip> Clip;
    Shared<AudioMixerGroup> Output;
    float Volume = 1.0f;
    /// The playback rate.
    float Pitch = 1.0f;
    bool Loop = false;

    /// Starts at a time on Audio::Clock, exact to the sample. It counts as playing while it waits.
    void PlayScheduled(double time);
    void Stop();
    void Pause() { _IsPaused = true; }
    void UnPause() { _IsPaused = false; }
    bool IsPaused() const { return _IsPaused; }
    bool IsPlaying() const;

protected:
    void OnDisabled() override { Stop(); }

private:
    std::shared_ptr<AudioPlayback> _Playback;
    bool _IsPaused = false;
};

/// Marks where the player's ears are. All sound is mixed to the centre, so it colours nothing.
class AudioListener : public Component
{
};

} // namespace engine
