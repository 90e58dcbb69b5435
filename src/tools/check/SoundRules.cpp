#include "core/audio/AudioBank.h"
#include "engine/audio/AudioClip.h"
#include "tools/check/ContentCheck.h"

#include <algorithm>

namespace sound_rules
{

constexpr float QuietestPeak = 0.05f;

void CheckBanksAreAudible(check::ContentCheck& content)
{
    content.ForEach<SorvaneLibrary::AudioBankBase>([&](const std::string& path, SorvaneLibrary::AudioBankBase& bank) {
        if (bank.AudioClips.empty() || !bank.MixerTrack)
            content.Report(path, "a bank needs a clip and a mixer group");
        for (const Shared<engine::AudioClip>& clip : bank.AudioClips)
        {
            const engine::AudioClip::Samples& samples = clip->GetSamples().get();
            if (std::ranges::none_of(samples, [](float sample) { return std::abs(sample) > QuietestPeak; }))
                content.Report(path, "a clip is silent");
            if (!std::ranges::all_of(samples, [](float sample) { return std::abs(sample) < 1.0f; }))
                content.Report(path, "a clip clips");
        }
    });
}

const check::ContentRule banksAreAudible(CheckBanksAreAudible);

} // namespace sound_rules
