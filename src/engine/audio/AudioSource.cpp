/*
 * Starts and ends runs of a clip, each an AudioPlayback shared with the mixing side.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioPlayback.h"

namespace engine
{

void AudioSource::PlayScheduled(double time)
{
    Stop();
    _IsPaused = false;
    if (!Clip || Clip->SampleCount() == 0)
        return;
    _Playback = std::make_shared<AudioPlayback>();
    _Playback->Source = this;
    _Playback->Clip = Clip;
    // A time already past gives no delay; half a second ahead gives 22050 samples.
    _Playback->Delay = std::llround(std::max(0.0, time - Audio::Clock()) * AudioSampleRate);
    Audio::Start(_Playback);
}

void AudioSource::Stop()
{
    // Other holders of the playback learn only from this flag that it ended.
    if (_Playback)
        _Playback->IsFinished = true;
    _Playback.reset();
}

bool AudioSource::IsPlaying() const
{
    return _Playback && !_Playback->IsFinished && !_IsPaused;
}

} // namespace engine
