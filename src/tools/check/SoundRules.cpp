/*
 * Checks sound content in two independent passes and reports each problem against the path of the
 * content that has it. The first reads the samples of every bank's clips. The second gathers the
 * known bank names, then looks up the names that sequences play by.
 */
#include "battle/presentation/sequence/SeSequence.h"
#include "core/audio/AudioBank.h"
#include "core/audio/AudioBankLists.h"
#include "engine/audio/AudioClip.h"
#include "tools/check/ContentCheck.h"

#include <algorithm>

namespace sound_rules
{

// A clip needs one sample beyond this in either direction: a peak of 0.05 still counts as silent,
// 0.06 does not.
constexpr float QuietestPeak = 0.05f;

void CheckBanksAreAudible(check::ContentCheck& content)
{
    content.ForEach<SorvaneLibrary::AudioBankBase>([&](const std::string& path, SorvaneLibrary::AudioBankBase& bank) {
        // A missing mixer group doesn't end the check, so one bank can give several reports.
        if (bank.AudioClips.empty() || !bank.MixerTrack)
            content.Report(path, "a bank needs a clip and a mixer group");
        for (const Shared<engine::AudioClip>& clip : bank.AudioClips)
        {
            const engine::AudioClip::Samples& samples = clip->GetSamples().get();
            // A clip with no samples counts as silent too.
            if (std::ranges::none_of(samples, [](float sample) { return std::abs(sample) > QuietestPeak; }))
                content.Report(path, "a clip is silent");
            // Full scale itself fails: 1.0 or -1.0 is reported, 0.99 passes.
            if (!std::ranges::all_of(samples, [](float sample) { return std::abs(sample) < 1.0f; }))
                content.Report(path, "a clip clips");
        }
    });
}

const check::ContentRule banksAreAudible(CheckBanksAreAudible);

/// A sound that an act or a motion plays by its bank's name finds the bank by that name alone: a name that no bank has
/// plays nothing, and only a warning in the log tells of it.
void CheckSoundsHaveBanks(check::ContentCheck& content)
{
    // Both sources must be gathered before the sequences are compared, or valid names would be
    // reported.
    std::set<std::string> banks;
    content.ForEach<SorvaneLibrary::AudioBankBase>(
        [&](const std::string&, const SorvaneLibrary::AudioBankBase& bank) { banks.insert(bank.Name); });
    content.ForEach<AudioBankSingleList>([&](const std::string&, const AudioBankSingleList& list) {
        banks.insert(list.BgmBankNames.begin(), list.BgmBankNames.end());
        banks.insert(list.VoiceBankNames.begin(), list.VoiceBankNames.end());
    });
    content.ForEach<SeSequence>([&](const std::string& path, const SeSequence& sound) {
        // Other call types and empty names are passed over.
        if (sound.CallType == SeSequence::SE_CALL_TYPE::SE_NAME && !sound.SEName.empty() &&
            !banks.contains(sound.SEName))
            content.ReportFamily(path,
                                 engine::Format("a sound plays '{}' (SEName), which no bank is named", sound.SEName));
    });
}

const check::ContentRule soundsHaveBanks(CheckSoundsHaveBanks);

} // namespace sound_rules
