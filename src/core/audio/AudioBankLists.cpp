/*
 * Turns the authored parallel lists of names and paths into lookup maps. Initialize must run
 * before the lookups, which read only the maps.
 */
#include "core/audio/AudioBankLists.h"

REFLECT(AudioBankSet, engine::Asset, FIELDS(Banks));
REFLECT(AudioBankSingleList, engine::Asset, FIELDS(BgmBankNames, BgmBankPathes, VoiceBankNames, VoiceBankPathes));

namespace audio_bank_lists
{

std::map<std::string, std::string> PairUp(const std::vector<std::string>& names, const std::vector<std::string>& paths)
{
    std::map<std::string, std::string> table;
    // Stops at the shorter list: three names with two paths give two entries. A repeated name
    // keeps its first path.
    for (size_t index = 0; index < std::min(names.size(), paths.size()); ++index)
        table.try_emplace(names[index], paths[index]);
    return table;
}

} // namespace audio_bank_lists

void AudioBankSingleList::Initialize()
{
    _BgmBanks = audio_bank_lists::PairUp(BgmBankNames, BgmBankPathes);
    _VoiceBanks = audio_bank_lists::PairUp(VoiceBankNames, VoiceBankPathes);
}

std::string AudioBankSingleList::GetSingleBankPath(const std::string& name) const
{
    // A name in both maps gives the music path.
    if (_BgmBanks.contains(name))
        return _BgmBanks.at(name);
    return _VoiceBanks.contains(name) ? _VoiceBanks.at(name) : std::string();
}
