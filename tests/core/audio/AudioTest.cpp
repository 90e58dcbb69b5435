/*
 * Plays generated tones through the audio manager and checks what is heard, when sounds end and
 * which voices may play. Each test registers its banks with a fresh manager, starts them by name
 * and runs frames to move time on. Time is counted in frames of a sixtieth of a second while no
 * device is open, which the frame counts below rely on.
 */
#include "engine/audio/Audio.h"
#include "core/audio/AudioManager.h"
#include "core/audio/AudioMixerControl.h"
#include "engine/audio/AudioSource.h"
#include "support/engine/EngineTest.h"

#include <cstdlib>

namespace audio_test
{
using namespace SorvaneLibrary;

// Makes a clip with a single note that fills its whole length, so where the clip ends is also
// where its sound ends.
Shared<engine::AudioClip> Tone(float seconds, float pitch = 69)
{
    const auto clip = New<engine::AudioClip>();
    clip->Length = seconds;
    clip->Tracks = {{.Instrument = {.Sustain = 1}, .Notes = {{0, seconds, pitch, 1}}}};
    return clip;
}

class AudioTest : public testing::Test
{
protected:
    // Registers a bank and hands it back; the manager keeps using the same object, so a test can
    // still change its limits afterwards.
    template <class Bank>
    Shared<Bank> AddBank(const std::string& name, std::vector<Shared<engine::AudioClip>> clips)
    {
        const Shared<Bank> bank = New<Bank>();
        bank->Name = name;
        bank->AudioClips = std::move(clips);
        Manager->RegisterBank(bank);
        return bank;
    }

    // Counts fading voices too, as they keep their source until the fade is over.
    size_t VoiceCount() const { return Manager->GetComponentsInChildren<engine::AudioSource>().size(); }

    Ref<AudioManager> Manager = support::Spawn<AudioManager>();
};

TEST_F(AudioTest, MusicGoesFromItsIntroIntoItsLoopWithoutAGap)
{
    // Neither length is a whole number of frames.
    const auto intro = Tone(0.237f), loop = Tone(0.113f, 76);
    AddBank<AudioBankIntroLoop>("music", {intro, loop});
    const auto heard = std::make_shared<std::vector<float>>();
    // Recording has to start before Play, or the first samples would be missing from the
    // comparison.
    engine::Audio::RecordInto(heard);
    Manager->Play("music");
    support::RunFrames(45);

    std::vector<float> expected = intro->GetSamples().get();
    // What is heard reaches past the loop's first end, so both joins are compared.
    ASSERT_GT(heard->size(), expected.size() + loop->GetSamples().get().size());
    while (expected.size() < heard->size())
        std::ranges::copy(loop->GetSamples().get(), std::back_inserter(expected));
    // The manager plays at half the clip's level here. A gap or overlap of a single sample at a
    // join would shift all that follows and fail the comparison.
    for (size_t index = 0; index < heard->size(); ++index)
        ASSERT_NEAR((*heard)[index], 0.5f * expected[index], 1e-5f) << "sample " << index;
}

TEST_F(AudioTest, ADeferredDeviceOpensBeforeTheFirstSound)
{
    // Frames keep the clock without a device; with one, it follows what the device has taken, which is next to
    // nothing while frames run without waiting.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const auto clockMovedBy = [](int frames) {
        const double before = engine::Audio::Clock();
        support::RunFrames(frames);
        return engine::Audio::Clock() - before;
    };
    engine::Audio::DeferDevice();
    EXPECT_NEAR(clockMovedBy(60), 1.0, 0.01) << "opened with no sound to play";

    AddBank<AudioBankNormal>("beep", {Tone(0.25f)});
    Manager->Play("beep");
    EXPECT_LT(clockMovedBy(60), 0.5) << "not opened for the first sound";
    EXPECT_TRUE(engine::Audio::OpenDevice());
    // Closed again so that later tests get back the clock that frames keep.
    engine::Audio::CloseDevice();
}

TEST_F(AudioTest, WithoutADeviceSoundsStillEndOnTime)
{
    AddBank<AudioBankNormal>("chain", {Tone(0.25f), Tone(0.25f)});
    Manager->Play("chain");
    // The two clips last 0.5 seconds together, which is 30 frames. After 28 the bank still plays,
    // the 60 paused frames do not count, and 4 more pass the end.
    support::RunFrames(28);
    EXPECT_TRUE(Manager->IsPlaying("chain"));
    Manager->PauseAll();
    support::RunFrames(60);
    Manager->UnPauseAll();
    EXPECT_TRUE(Manager->IsPlaying("chain"));
    support::RunFrames(4);
    EXPECT_FALSE(Manager->IsUsing("chain"));
}

TEST_F(AudioTest, LimitsAndPrioritiesDecideWhoPlays)
{
    const auto bank = AddBank<AudioBankNormal>("hit", {Tone(2)});
    bank->MaxVoice = 1;
    bank->FadeOutTime = 0.1f;
    Manager->Play("hit");
    Manager->Play("hit");
    // The limit is one voice, so the second Play takes the first one's place. The old voice fades
    // for 0.1 seconds, about 6 frames, and is gone after 10.
    EXPECT_EQ(VoiceCount(), 2u) << "the stolen voice fades out";
    support::RunFrames(10);
    EXPECT_EQ(VoiceCount(), 1u);

    // From here the voice already playing keeps its place, so the next Play of "hit" is refused,
    // and "shy" gives way to it as well. The count stays at one.
    bank->MaxVoicePrePrior = true;
    AddBank<AudioBankNormal>("shy", {Tone(2)})->PrioritizedBankNames = {"hit"};
    Manager->Play("hit");
    Manager->Play("shy");
    EXPECT_EQ(VoiceCount(), 1u);

    Manager->Stop("hit");
    Manager->Play("shy");
    EXPECT_TRUE(Manager->IsUsing("hit"));
    EXPECT_TRUE(Manager->IsPlaying("shy")) << "a fading bank holds nobody back";
}

TEST_F(AudioTest, HalfTheRateIsTenDecibelsLess)
{
    AudioMixerControl control;
    control.TargetMixer = New<engine::AudioMixer>();
    control.ValueType = AudioMixerControl::ControlValueType::DB;
    control.MinValue = -80;
    // Rate, decibels written, rate read back. The level is 10 * log2(rate): 0.5 gives -10 and
    // 0.001 gives -99.66, which is not raised to the minimum. A rate of 2 is limited to 1, and 0,
    // which has no logarithm, writes the minimum of -80. Anything at or below the minimum reads
    // back as 0.
    const std::array<float, 3> cases[] = {{2, 0, 1}, {0.5f, -10, 0.5f}, {0.001f, -99.66f, 0}, {0, -80, 0}};
    for (const auto& [rate, decibels, rateRead] : cases)
    {
        control.SetValue(rate);
        EXPECT_NEAR(control.TargetMixer->GetFloat(""), decibels, 0.01f);
        EXPECT_NEAR(control.GetValue(), rateRead, 1e-4f);
    }
}

} // namespace audio_test
