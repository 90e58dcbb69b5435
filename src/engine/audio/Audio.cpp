/*
 * Mixes the playing sounds into one mono stream of float samples. Start only queues a playback; at
 * the end of each frame, Commit copies the settings of the sources and moves the queue into
 * Playing. Mix then advances the sounds, called by SDL's audio thread when a device is open, or by
 * EndFrame to fill a recording or merely to let time pass. The mixer's lock keeps Commit and Mix
 * apart.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/AudioPlayback.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Time.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include <SDL.h>

namespace engine
{
namespace audio
{

using Playbacks = std::vector<std::shared_ptr<AudioPlayback>>;

constexpr Uint16 DeviceBlockSamples = 512;
/// Above this level the sum is bent smoothly towards full scale instead of clipping.
constexpr float LimiterKnee = 0.7f;

// Opened covers a failed attempt as well, so that EndFrame does not try again at every new sound.
// Whether a device works is told by Mixer::Device.
enum class DeviceState
{
    Closed,
    /// Waits for `OpenDevice`, or for the first sound.
    Deferred,
    /// Opened, or tried to be.
    Opened,
};

// The members before Lock belong to the thread that runs the frames. Those after it are shared
// with the audio thread; Playing is changed only in Commit, under the lock.
struct Mixer
{
    DeviceState State = DeviceState::Closed;
    SDL_AudioDeviceID Device = 0;
    std::shared_ptr<std::vector<float>> Recording;
    Playbacks Starting;
    int64_t FrameClock = 0;

    std::mutex Lock;
    Playbacks Playing;
    int64_t MixedSamples = 0;
};

Mixer& SharedMixer()
{
    static Mixer* mixer = new Mixer; // Never destroyed: it must not release scene objects during exit.
    return *mixer;
}

/// Lets the playback's waiting time pass; returns how many of the block's samples that took.
size_t SkipDelay(AudioPlayback& playback, size_t count)
{
    // With a delay of 700 and blocks of 512, the first block is all waiting and leaves 188; in the
    // second the sound starts at sample 188 and fills the other 324.
    const int64_t waited = std::min(playback.Delay, static_cast<int64_t>(count));
    playback.Delay -= waited;
    return static_cast<size_t>(waited);
}

// Works without the samples themselves, so a sound that is unheard or not yet synthesised keeps
// its place in time and ends when it should.
void Advance(AudioPlayback& playback, size_t count)
{
    const auto length = static_cast<double>(playback.SampleCount);
    playback.Position += playback.Rate * static_cast<double>(count);
    // Keeps the overshoot: at position 990 of 1000, 20 samples at rate 1 lead to 10, not to 0.
    if (playback.Loops)
        playback.Position = std::fmod(playback.Position, length);
    else if (playback.Position >= length)
        playback.IsFinished = true;
}

// Adds to what is already in the output. It leaves Position alone, so Advance must follow with the
// same number of samples.
void AddTo(std::span<float> output, AudioPlayback& playback)
{
    const AudioClip::Samples& samples = playback.Samples.get();
    for (size_t index = 0; index < output.size(); ++index)
    {
        const double position = playback.Position + playback.Rate * static_cast<double>(index);
        const auto whole = static_cast<size_t>(position);
        if (!playback.Loops && whole >= samples.size())
            break;
        // Position 2.25 takes three quarters of sample 2 and one quarter of sample 3. The modulo
        // joins the end of a loop to its beginning.
        const float sample = std::lerp(samples[whole % samples.size()], samples[(whole + 1) % samples.size()],
                                       static_cast<float>(position - static_cast<double>(whole)));
        // Slides from the last block's gain to the new one across the block, as a sudden step in
        // volume would click.
        output[index] += sample * std::lerp(playback.HeardGain, playback.Gain,
                                            static_cast<float>(index) / static_cast<float>(output.size()));
    }
    playback.HeardGain = playback.Gain;
}

bool IsSynthesised(const AudioPlayback& playback)
{
    // Polls with no waiting time, because the audio thread must not be held up by a synthesis. The
    // sound stays silent until it is ready.
    return playback.Samples.valid() && playback.Samples.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// Levels up to 0.7 pass unchanged. At 1.0 the excess is 0.3, which gives 0.7 + 0.3 * tanh(1),
// about 0.93; louder sums approach 1.
float Limit(float sample)
{
    constexpr float Headroom = 1.0f - LimiterKnee;
    const float excess = std::abs(sample) - LimiterKnee;
    return excess <= 0.0f ? sample : std::copysign(LimiterKnee + Headroom * std::tanh(excess / Headroom), sample);
}

/// Lets `count` samples pass, writing them to the output unless that is empty.
void Mix(size_t count, std::span<float> output)
{
    // A non-empty output must hold exactly `count` samples, since the waiting time is used as an
    // offset into it.
    Mixer& mixer = SharedMixer();
    const std::lock_guard lock(mixer.Lock);
    std::ranges::fill(output, 0.0f);
    for (const std::shared_ptr<AudioPlayback>& playback : mixer.Playing)
    {
        if (playback->IsPaused || playback->IsFinished)
            continue;
        const size_t waited = SkipDelay(*playback, count);
        if (!output.empty() && IsSynthesised(*playback))
            AddTo(output.subspan(waited), *playback);
        Advance(*playback, count - waited);
    }
    std::ranges::transform(output, output.begin(), Limit);
    // Counts silent and unheard samples too, so the clock runs on when nothing plays.
    mixer.MixedSamples += static_cast<int64_t>(count);
}

void FillDeviceBlock(void*, Uint8* bytes, int size)
{
    // SDL gives the size in bytes: a block of 512 samples is 2048.
    const std::span output(reinterpret_cast<float*>(bytes), size / sizeof(float));
    Mix(output.size(), output);
}

// The playback's Source must be set; Commit removes those without one first. A negative pitch
// becomes 0, which holds the sound where it is.
void FollowSource(AudioPlayback& playback)
{
    const AudioSource& source = *playback.Source;
    playback.Gain = source.Volume * (source.Output ? source.Output->Gain() : 1.0f);
    playback.Rate = std::max(0.0f, source.Pitch);
    playback.Loops = source.Loop;
    playback.IsPaused = source.IsPaused();
}

void Commit(bool isHeard)
{
    Mixer& mixer = SharedMixer();
    const auto isOver = [](const std::shared_ptr<AudioPlayback>& playback) {
        return playback->IsFinished || !playback->Source;
    };
    // The queue is prepared before the lock is taken, so that requesting samples does not hold up
    // the audio thread.
    std::erase_if(mixer.Starting, isOver);
    for (const std::shared_ptr<AudioPlayback>& playback : mixer.Starting)
    {
        // Set even when nothing is heard, as Advance needs the length to end or loop the sound.
        playback->SampleCount = playback->Clip->SampleCount();
        // Without a device or a recording, no samples are requested.
        if (isHeard)
            playback->Samples = playback->Clip->GetSamples();
        FollowSource(*playback);
        // Equal gains make a new sound start at its own volume instead of sliding up to it.
        playback->HeardGain = playback->Gain;
    }

    const std::lock_guard lock(mixer.Lock);
    std::erase_if(mixer.Playing, isOver);
    for (const std::shared_ptr<AudioPlayback>& playback : mixer.Playing)
        FollowSource(*playback);
    // All starts of a frame enter under one lock, so no block can fall between them.
    std::ranges::move(std::exchange(mixer.Starting, {}), std::back_inserter(mixer.Playing));
}

void Record(size_t count, std::vector<float>& recording)
{
    // Waits for the samples, so that a recording does not depend on how fast they are synthesised.
    // The lock is not held here: Mix takes it below, and Playing changes only on this thread.
    for (const std::shared_ptr<AudioPlayback>& playback : SharedMixer().Playing)
    {
        if (playback->Samples.valid())
            playback->Samples.wait();
    }
    recording.resize(recording.size() + count);
    Mix(count, std::span(recording).last(count));
}

/// Hands the frame's starts and changes to the mixer at one instant, which keeps scheduled sources in step.
void EndFrame()
{
    Mixer& mixer = SharedMixer();
    // Comes before Commit, which must know whether the new sounds will be heard.
    if (mixer.State == DeviceState::Deferred && !mixer.Starting.empty())
        Audio::OpenDevice();
    Commit(mixer.Device != 0 || mixer.Recording);
    const auto frameSamples = static_cast<size_t>(std::lround(Time::UnscaledDelta() * AudioSampleRate));
    // With a device and no recording, the audio thread moves the time on, so nothing is mixed
    // here.
    if (mixer.Recording)
        Record(frameSamples, *mixer.Recording);
    else if (mixer.Device == 0)
        Mix(frameSamples, {});

    const std::lock_guard lock(mixer.Lock);
    // A copy taken once per frame, so that every call of Clock within a frame gives the same time.
    mixer.FrameClock = mixer.MixedSamples;
}

void Reset()
{
    SharedMixer().Recording.reset();
    // Lets go of playbacks that are finished or have lost their source.
    Commit(false);
}

// Ahead of the drawing, which may wait for the display.
const FrameStep endFrameStep(Frame::Phase::Drawing, -100, EndFrame);
const FrameStep resetStep(Frame::Phase::Reset, 0, Reset);

} // namespace audio

void Audio::DeferDevice()
{
    // Only a closed device is deferred; an opened one must not be opened a second time.
    if (audio::SharedMixer().State == audio::DeviceState::Closed)
        audio::SharedMixer().State = audio::DeviceState::Deferred;
}

bool Audio::OpenDevice()
{
    audio::Mixer& mixer = audio::SharedMixer();
    // A repeated call reports the first result, even a failure, until CloseDevice allows another
    // attempt.
    if (std::exchange(mixer.State, audio::DeviceState::Opened) == audio::DeviceState::Opened)
        return mixer.Device != 0;
    SDL_AudioSpec wanted{};
    wanted.freq = AudioSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = audio::DeviceBlockSamples;
    wanted.callback = audio::FillDeviceBlock;
    SDL_AudioDeviceID& device = mixer.Device;
    // The final 0 allows no change of format, so SDL converts where the hardware differs and the
    // callback can count on mono floats.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0)
        device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    // SDL opens a device paused; the callbacks begin here.
    if (device != 0)
        SDL_PauseAudioDevice(device, 0);
    return device != 0;
}

void Audio::CloseDevice()
{
    audio::SharedMixer().State = audio::DeviceState::Closed;
    // Must not be called with the mixer's lock held: closing waits for a running callback, which
    // needs that lock. With Device at 0, EndFrame moves the time on itself.
    if (const SDL_AudioDeviceID device = std::exchange(audio::SharedMixer().Device, 0))
        SDL_CloseAudioDevice(device);
}

double Audio::Clock()
{
    return static_cast<double>(audio::SharedMixer().FrameClock) / AudioSampleRate;
}

void Audio::RecordInto(std::shared_ptr<std::vector<float>> samples)
{
    // The mixer shares the vector and appends each frame to it; a null pointer ends the recording.
    audio::SharedMixer().Recording = std::move(samples);
}

void Audio::Start(std::shared_ptr<AudioPlayback> playback)
{
    audio::SharedMixer().Starting.push_back(std::move(playback));
}

} // namespace engine
