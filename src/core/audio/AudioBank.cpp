/*
 * Starts sounds as voices and tracks them until they are gone. Play asks the virtual CreateVoice
 * for a voice; the derived banks choose the clips and their order there and pass them to
 * BuildVoice, which makes a node with one audio source per clip. A stopped voice moves from
 * _Voices to _EndingVoices, so a fading sound no longer counts against MaxVoice. Destroyed voices
 * are dropped from both lists before they are used.
 */
#include "core/audio/AudioBank.h"

#include "core/audio/AudioVoice.h"
#include "engine/audio/AudioSource.h"

REFLECT(SorvaneLibrary::AudioBankBase, engine::Asset,
        FIELDS(BankId, CategoryId, MixerTrack, AudioClips, FadeInTime, FadeOutTime, MaxVoice, MaxVoicePrePrior,
               DecountOnStop, Volume, PitchMin, PitchMax, Delay, IgnoreStop, PrioritizedBankNames));
REFLECT(SorvaneLibrary::AudioBankNormal, SorvaneLibrary::AudioBankBase, FIELDS(Mix));
REFLECT(SorvaneLibrary::AudioBankRandom, SorvaneLibrary::AudioBankBase, FIELDS(CanSame));
REFLECT(SorvaneLibrary::AudioBankIntroLoop, SorvaneLibrary::AudioBankBase);

namespace SorvaneLibrary
{
namespace audio_bank
{

/// Leaves headroom for several voices at once.
constexpr float VoiceVolumeScale = 0.5f;
constexpr float FadeOutOnDestroy = 0.1f;

} // namespace audio_bank

// Voices live on nodes of their own, so those still playing are told to fade out before the bank
// goes.
AudioBankBase::~AudioBankBase()
{
    Stop(audio_bank::FadeOutOnDestroy);
}

void AudioBankBase::Play(Ref<engine::Node> parent, std::optional<float> fadeIn)
{
    DropGoneVoices();
    if (AudioClips.empty())
        return;
    // Voices are appended, so the front one is the oldest. With MaxVoice 2 and two live voices,
    // the first moves to the ending list and the new one takes the second place.
    if (MaxVoice >= 1 && std::ssize(_Voices) >= MaxVoice)
    {
        if (MaxVoicePrePrior)
            return;
        _Voices.front()->Stop(FadeOutTime, true);
        _EndingVoices.push_back(_Voices.front());
        _Voices.erase(_Voices.begin());
    }
    if (const Ref<AudioVoice> voice = CreateVoice(parent))
    {
        _Voices.push_back(voice);
        voice->Play(fadeIn.value_or(FadeInTime), Volume * audio_bank::VoiceVolumeScale, Delay, IgnoreStop);
    }
}

void AudioBankBase::Stop(std::optional<float> fadeOut)
{
    DropGoneVoices();
    // The list is emptied at once, so IsPlaying turns false right away, while IsUsing stays true
    // until the last ending voice has gone.
    for (const Ref<AudioVoice>& voice : std::exchange(_Voices, {}))
    {
        voice->Stop(fadeOut.value_or(FadeOutTime), false);
        _EndingVoices.push_back(voice);
    }
}

void AudioBankBase::Pause()
{
    DropGoneVoices();
    for (const Ref<AudioVoice>& voice : _Voices)
        voice->Pause();
}

void AudioBankBase::UnPause()
{
    DropGoneVoices();
    for (const Ref<AudioVoice>& voice : _Voices)
        voice->UnPause();
}

bool AudioBankBase::IsPlaying()
{
    DropGoneVoices();
    return !_Voices.empty();
}

bool AudioBankBase::IsUsing()
{
    return IsPlaying() || !_EndingVoices.empty();
}

Ref<AudioVoice> AudioBankBase::CreateVoice(Ref<engine::Node>)
{
    return nullptr;
}

Ref<AudioVoice> AudioBankBase::BuildVoice(Ref<engine::Node> parent, std::span<const Shared<engine::AudioClip>> clips,
                                          bool sequence, bool loopLast) const
{
    const Ref<engine::Node> node = engine::Node::Create("Audio ( " + Name + " )", parent);
    const Ref<AudioVoice> voice = node->AddComponent<AudioVoice>();
    for (size_t index = 0; index < clips.size(); ++index)
    {
        const Ref<engine::AudioSource> source = node->AddComponent<engine::AudioSource>();
        source->Clip = clips[index];
        source->Output = MixerTrack;
        // Drawn for each source, so the clips of one voice can differ in pitch.
        source->Pitch = _PitchToRatio(PitchMin == PitchMax ? PitchMin : engine::Random::Range(PitchMin, PitchMax));
        source->Loop = loopLast && index + 1 == clips.size();
    }
    voice->Initialize(sequence);
    return voice;
}

float AudioBankBase::_PitchToRatio(float semitones)
{
    // 12 semitones give a ratio of 2, -12 give 0.5, and 0 gives 1.
    return std::exp2(semitones / 12.0f);
}

void AudioBankBase::DropGoneVoices()
{
    const auto isGone = [](const Ref<AudioVoice>& voice) { return !voice; };
    std::erase_if(_Voices, isGone);
    std::erase_if(_EndingVoices, isGone);
}

Ref<AudioVoice> AudioBankNormal::CreateVoice(Ref<engine::Node> parent)
{
    return BuildVoice(parent, AudioClips, !Mix && AudioClips.size() > 1, false);
}

Ref<AudioVoice> AudioBankRandom::CreateVoice(Ref<engine::Node> parent)
{
    const int count = static_cast<int>(AudioClips.size());
    int index = 0;
    // A single clip skips the draw: with CanSame off, its index would equal the last one from the
    // second play on and the loop would not end.
    if (count > 1)
    {
        do
            index = engine::Random::Range(0, count);
        while (!CanSame && index == _LastCallId);
    }
    _LastCallId = index;
    return BuildVoice(parent, std::span(AudioClips).subspan(index, 1), false, false);
}

Ref<AudioVoice> AudioBankIntroLoop::CreateVoice(Ref<engine::Node> parent)
{
    return BuildVoice(parent, AudioClips, true, true);
}

} // namespace SorvaneLibrary
