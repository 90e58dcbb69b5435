#pragma once

#include "core/audio/AudioBank.h"

#include <map>

/// The banks that are all registered once the content is there.
class AudioBankSet : public engine::Asset
{
public:
    std::vector<Shared<SorvaneLibrary::AudioBankBase>> Banks;
};

/// The music and voice banks that are loaded one by one, when first played. Names and paths run in parallel.
class AudioBankSingleList : public engine::Asset
{
public:
    std::vector<std::string> BgmBankNames;
    std::vector<std::string> BgmBankPathes;
    std::vector<std::string> VoiceBankNames;
    std::vector<std::string> VoiceBankPathes;

    void Initialize();
    bool IsSingleBank(const std::string& name) const { return _BgmBanks.contains(name) || _VoiceBanks.contains(name); }
    /// Empty for a name that is no single bank.
    std::string GetSingleBankPath(const std::string& name) const;

private:
    std::map<std::string, std::string> _BgmBanks;
    std::map<std::string, std::string> _VoiceBanks;
};
