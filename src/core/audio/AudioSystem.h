#pragma once

#include "core/Core.h"
#include "core/Singleton.h"

#include <optional>
#include <set>

class AudioBankSingleList;
class SEList;

namespace SorvaneLibrary
{
class AudioManager;
}

/// What a bank's CategoryId means; categories serve only to stop banks together.
enum class AudioCategoryType
{
    Se,
    Bgm,
    PlVoice,
    EmVoice,
};

/// The game's one entry point to sound: loads the banks, plays them by name, and holds the player's volumes.
class AudioSystem : public Singleton<AudioSystem>
{
public:
    static constexpr const char* BankSetPath = "audio/AudioBankSet.asset";
    static constexpr const char* SingleListPath = "audio/AudioBankSingleList.asset";

    /// Banks registered per frame.
    int RegisterCount = 1;
    Ref<SorvaneLibrary::AudioManager> Manager;

    void Init() override;
    void Move() override;

    // Without a fade time, the bank's own applies. A single bank is loaded when first played, and then starts late.
    void Play(const std::string& name, std::optional<float> fadeIn = {});
    /// Not called yet: a sound played by its alias in a bank list would call this.
    void Play(const Shared<SEList>& aliases, const std::string& alias, std::optional<float> fadeIn = {});
    void Stop(const std::string& name, std::optional<float> fadeOut = {});
    /// Not called yet: a sound stopped by its alias in a bank list would call this.
    void Stop(const Shared<SEList>& aliases, const std::string& alias, std::optional<float> fadeOut = {});
    void StopCategory(AudioCategoryType category, std::optional<float> fadeOut = {});
    void StopAll();
    /// Not called yet: a pause menu that silences the game's sound would call this.
    void Pause();
    /// Not called yet: a pause menu that resumes the game's sound would call this.
    void UnPause();
    bool IsPlaying(const std::string& name) const;

    // Rates from 0 to 1.
    /// Not called yet: a sound setting that shows the master volume would read this.
    float MasterVolume() const;
    float BgmVolume() const;
    float SeVolume() const;
    float VoiceVolume() const;
    void SetBgmVolume(float rate);
    void SetSeVolume(float rate);
    void SetVoiceVolume(float rate);
    /// Not called yet: a setting that puts every volume back would call this.
    void ResetVolumes();

    /// Only the first call after Initialize has an effect.
    void LoadAndRegister(const std::string& bankSetPath, const std::string& singleListPath);
    /// Also true before LoadAndRegister.
    bool IsLoading() const;
    /// Stops everything and forgets all but the start-up banks.
    void Initialize();
    void Unload();
    /// Unregisters the single banks that are silent.
    void ClearSingleBanks();

private:
    bool IsUnloadedSingleBank(const std::string& name) const;
    void RegisterLoadedSets();
    void PlayLoadedSingleBanks();
    engine::Task _DelayRegister(std::string path);

    std::vector<std::string> _LoadingBankSetNames;
    std::vector<std::string> _RegisteringBankSetNames;
    std::vector<std::string> _LoadedBankSetNames;
    std::string _LoadingSingleList;
    Shared<AudioBankSingleList> _SingleList;
    /// One entry for each play that waits for its bundle.
    std::vector<std::string> _LoadingSingleBanks;
    std::set<std::string> _SingleBanks;
};
