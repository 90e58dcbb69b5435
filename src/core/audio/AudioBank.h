#pragma once

#include "core/Core.h"

#include <optional>
#include <span>

namespace engine
{
class AudioClip;
class AudioMixerGroup;
} // namespace engine

namespace SorvaneLibrary
{

class AudioVoice;

/// One playable sound: its clips and how they are played. It keeps its live voices, to stop, pause and count them.
class AudioBankBase : public engine::Asset
{
public:
    int BankId = 0;
    /// An AudioCategoryType.
    int CategoryId = 0;
    Shared<engine::AudioMixerGroup> MixerTrack;
    std::vector<Shared<engine::AudioClip>> AudioClips;
    float FadeInTime = 0.0f;
    float FadeOutTime = 0.0f;
    /// 0 or less is no limit.
    int MaxVoice = 0;
    /// At the limit the new play is dropped, instead of the oldest voice.
    bool MaxVoicePrePrior = false;
    bool DecountOnStop = false;
    float Volume = 1.0f;
    /// Semitones.
    float PitchMin = 0.0f;
    float PitchMax = 0.0f;
    std::vector<float> Delay;
    bool IgnoreStop = false;
    /// While one of these banks plays, this one does not start.
    std::vector<std::string> PrioritizedBankNames;

    ~AudioBankBase() override;

    // Without a time, the bank's own fade applies.
    void Play(Ref<engine::Node> parent, std::optional<float> fadeIn = {});
    void Stop(std::optional<float> fadeOut = {});
    void Pause();
    void UnPause();
    bool IsPlaying();
    /// Playing or still fading out.
    bool IsUsing();

protected:
    virtual Ref<AudioVoice> CreateVoice(Ref<engine::Node> parent);
    Ref<AudioVoice> BuildVoice(Ref<engine::Node> parent, std::span<const Shared<engine::AudioClip>> clips,
                               bool sequence, bool loopLast) const;

private:
    static float _PitchToRatio(float semitones);
    void DropGoneVoices();

    std::vector<Ref<AudioVoice>> _Voices;
    std::vector<Ref<AudioVoice>> _EndingVoices;
};

/// Plays all of its clips, together or one after another.
class AudioBankNormal : public AudioBankBase
{
public:
    bool Mix = false;

protected:
    Ref<AudioVoice> CreateVoice(Ref<engine::Node> parent) override;
};

/// Plays one clip drawn at random.
class AudioBankRandom : public AudioBankBase
{
public:
    /// A clip may follow itself.
    bool CanSame = false;

protected:
    Ref<AudioVoice> CreateVoice(Ref<engine::Node> parent) override;

private:
    int _LastCallId = -1;
};

/// Plays its clips one after another and repeats the last: music with an introduction.
class AudioBankIntroLoop : public AudioBankBase
{
protected:
    Ref<AudioVoice> CreateVoice(Ref<engine::Node> parent) override;
};

} // namespace SorvaneLibrary
