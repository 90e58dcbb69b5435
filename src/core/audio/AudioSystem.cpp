/*
 * Loads sound content from asset bundles and stands between callers and the AudioManager.
 * LoadAndRegister requests a bank set and a list of single banks; once they are loaded, Move
 * starts tasks that register the set over several frames, and takes in the list. A set's path
 * passes through the loading, registering and loaded lists in turn. Play sends a name straight to
 * the manager unless it is a single bank not yet loaded, which is queued and played by a later
 * Move. Init must come first, since it fetches the Manager.
 */
#include "core/audio/AudioSystem.h"

#include "core/audio/AliasTables.h"
#include "core/audio/AudioBankLists.h"
#include "core/audio/AudioManager.h"
#include "core/bundles/AssetBundleSystem.h"

#include <algorithm>

REFLECT(AudioSystem, engine::Component, FIELDS(RegisterCount));

namespace audio_system
{

constexpr const char* MasterControl = "MasterVolume";
constexpr const char* BgmControl = "BgmVolume";
constexpr const char* SeControls[] = {"SeNoPriorVolume", "SeLowPriorVolume", "SeMidPriorVolume", "SeHighPriorVolume",
                                      "SeOverBgmVolume"};
constexpr const char* VoiceControls[] = {"VoiceLowPriorVolume", "VoiceMidPriorVolume", "VoiceHighPriorVolume"};

/// Empty for an alias that stands for no bank.
std::string BankOf(const Shared<SEList>& aliases, const std::string& alias)
{
    return aliases ? aliases->FindCallName(alias) : std::string();
}

} // namespace audio_system

void AudioSystem::Init()
{
    Manager = GetComponent<SorvaneLibrary::AudioManager>();
}

void AudioSystem::Move()
{
    Manager->CallUpdate();
    if (!_LoadingBankSetNames.empty() && !AssetBundleSystem::Instance()->IsLoading())
        RegisterLoadedSets();
    PlayLoadedSingleBanks();
}

void AudioSystem::RegisterLoadedSets()
{
    const Ref<AssetBundleSystem> bundles = AssetBundleSystem::Instance();
    for (const std::string& path : std::exchange(_LoadingBankSetNames, {}))
    {
        bundles->Lock(path);
        // Entered before the task starts: a task that finished at once would otherwise find
        // nothing to erase, and the late entry would keep IsLoading true.
        _RegisteringBankSetNames.push_back(path);
        StartTask(_DelayRegister(path));
    }
    if (_LoadingSingleList.empty())
        return;
    bundles->Lock(_LoadingSingleList);
    _SingleList = bundles->GetAsset<AudioBankSingleList>(std::exchange(_LoadingSingleList, {}));
    // A missing list counts as empty, or every scene that waits for the sounds would hang.
    if (!_SingleList)
        _SingleList = New<AudioBankSingleList>();
    _SingleList->Initialize();
}

// Takes the path by value, because the coroutine can outlive the loop that starts it, and the
// strings of that loop.
engine::Task AudioSystem::_DelayRegister(std::string path)
{
    if (const Shared<AudioBankSet> set = AssetBundleSystem::Instance()->GetAsset<AudioBankSet>(path))
    {
        int registered = 0;
        for (const Shared<SorvaneLibrary::AudioBankBase>& bank : set->Banks)
        {
            Manager->RegisterBank(bank);
            // Spreads the work over frames: with RegisterCount 10, a set of 25 banks pauses after
            // the 10th and the 20th. The lower bound of 1 prevents a remainder by zero.
            if (++registered % std::max(RegisterCount, 1) == 0)
                co_await engine::NextFrame();
        }
    }
    // Reached even when the set could not be fetched, so a missing set does not keep IsLoading
    // true.
    _LoadedBankSetNames.push_back(path);
    std::erase(_RegisteringBankSetNames, path);
    AssetBundleSystem::Instance()->Unload(path);
}

void AudioSystem::PlayLoadedSingleBanks()
{
    // Runs backwards so that erasing an entry does not shift those still to be visited.
    for (auto index = std::ssize(_LoadingSingleBanks) - 1; index >= 0; --index)
    {
        const std::string name = _LoadingSingleBanks[index];
        const std::string path = _SingleList->GetSingleBankPath(name);
        if (!AssetBundleSystem::Instance()->IsLoaded(path))
            continue;
        _LoadingSingleBanks.erase(_LoadingSingleBanks.begin() + index);
        const auto bank = AssetBundleSystem::Instance()->GetAsset<SorvaneLibrary::AudioBankBase>(path);
        // A name queued twice is registered once and played twice. Without an asset the name stays
        // out of _SingleBanks, so a later Play requests it again.
        if (bank && _SingleBanks.insert(name).second)
            Manager->RegisterBank(bank);
        Manager->Play(name);
    }
}

bool AudioSystem::IsUnloadedSingleBank(const std::string& name) const
{
    // False until the list has been taken in, so up to then names go straight to the manager.
    return _SingleList && _SingleList->IsSingleBank(name) && !_SingleBanks.contains(name);
}

void AudioSystem::Play(const std::string& name, std::optional<float> fadeIn)
{
    if (!IsUnloadedSingleBank(name))
    {
        Manager->Play(name, fadeIn);
        return;
    }
    // Three plays before the bank arrives make one load request and three queue entries.
    if (std::ranges::count(_LoadingSingleBanks, name) == 0)
        AssetBundleSystem::Instance()->LoadASync(_SingleList->GetSingleBankPath(name));
    _LoadingSingleBanks.push_back(name);
}

void AudioSystem::Play(const Shared<SEList>& aliases, const std::string& alias, std::optional<float> fadeIn)
{
    if (const std::string name = audio_system::BankOf(aliases, alias); !name.empty())
        Play(name, fadeIn);
}

void AudioSystem::Stop(const std::string& name, std::optional<float> fadeOut)
{
    // A single bank that is not loaded is silent already, which is no fault to warn about.
    if (!IsUnloadedSingleBank(name))
        Manager->Stop(name, fadeOut);
}

void AudioSystem::Stop(const Shared<SEList>& aliases, const std::string& alias, std::optional<float> fadeOut)
{
    if (const std::string name = audio_system::BankOf(aliases, alias); !name.empty())
        Stop(name, fadeOut);
}

void AudioSystem::StopCategory(AudioCategoryType category, std::optional<float> fadeOut)
{
    Manager->StopCategory(static_cast<int>(category), fadeOut);
}

void AudioSystem::StopAll()
{
    Manager->StopAll();
}
void AudioSystem::Pause()
{
    Manager->PauseAll();
}
void AudioSystem::UnPause()
{
    Manager->UnPauseAll();
}
bool AudioSystem::IsPlaying(const std::string& name) const
{
    return !IsUnloadedSingleBank(name) && Manager->IsPlaying(name);
}

float AudioSystem::MasterVolume() const
{
    return Manager->GetControlValue(audio_system::MasterControl);
}
float AudioSystem::BgmVolume() const
{
    return Manager->GetControlValue(audio_system::BgmControl);
}
float AudioSystem::SeVolume() const
{
    // SetSeVolume writes one rate to the whole group, so one control stands for all of them.
    return Manager->GetControlValue("SeHighPriorVolume");
}
float AudioSystem::VoiceVolume() const
{
    return Manager->GetControlValue("VoiceHighPriorVolume");
}
void AudioSystem::SetBgmVolume(float rate)
{
    Manager->SetControlValue(audio_system::BgmControl, rate);
}

void AudioSystem::SetSeVolume(float rate)
{
    for (const char* control : audio_system::SeControls)
        Manager->SetControlValue(control, rate);
}

void AudioSystem::SetVoiceVolume(float rate)
{
    for (const char* control : audio_system::VoiceControls)
        Manager->SetControlValue(control, rate);
}

void AudioSystem::ResetVolumes()
{
    Manager->SetControlDefaultValue(audio_system::MasterControl);
    Manager->SetControlDefaultValue(audio_system::BgmControl);
    for (const char* control : audio_system::SeControls)
        Manager->SetControlDefaultValue(control);
    for (const char* control : audio_system::VoiceControls)
        Manager->SetControlDefaultValue(control);
}

void AudioSystem::LoadAndRegister(const std::string& bankSetPath, const std::string& singleListPath)
{
    const auto holdsSet = [&](const std::vector<std::string>& paths) {
        return std::ranges::count(paths, bankSetPath) > 0;
    };
    // A single list that is held or requested also turns the call away, whatever the set, until
    // Initialize clears it.
    if (holdsSet(_LoadingBankSetNames) || holdsSet(_LoadedBankSetNames) || holdsSet(_RegisteringBankSetNames) ||
        _SingleList || !_LoadingSingleList.empty())
    {
        return;
    }
    AssetBundleSystem::Instance()->LoadASync(bankSetPath);
    AssetBundleSystem::Instance()->LoadASync(singleListPath);
    _LoadingBankSetNames.push_back(bankSetPath);
    _LoadingSingleList = singleListPath;
}

bool AudioSystem::IsLoading() const
{
    // Also true before anything is requested, since _SingleList is null until a list has been
    // taken in.
    return !_LoadingBankSetNames.empty() || !_RegisteringBankSetNames.empty() || !_SingleList;
}

void AudioSystem::Initialize()
{
    // Tasks end first, or a registration still under way could add its banks to the fresh
    // registry.
    StopAllTasks();
    // Comes before the banks are dropped, so that voices end with each bank's own fade time and
    // not the short one of its destructor.
    Manager->StopAll();
    Manager->Initialize();
    _LoadingBankSetNames.clear();
    _RegisteringBankSetNames.clear();
    _LoadedBankSetNames.clear();
    _LoadingSingleBanks.clear();
    _SingleBanks.clear();
    _SingleList = nullptr;
    _LoadingSingleList.clear();
}

void AudioSystem::Unload()
{
    Manager->UnregisterBank();
}

void AudioSystem::ClearSingleBanks()
{
    std::erase_if(_SingleBanks, [this](const std::string& name) {
        // A bank that plays or still fades out stays for a later call. The others leave both the
        // registry and _SingleBanks, so their next Play goes through loading again.
        if (Manager->IsUsing(name))
            return false;
        Manager->UnregisterBank(name);
        return true;
    });
}
