#pragma once

#include "core/audio/AudioBank.h"

#include <map>
#include <variant>

namespace SorvaneLibrary
{

class AudioMixerControl;

/// The registry of sound banks by name, the parent of all their voices, and the way to the mixer's controls.
class AudioManager : public engine::Component
{
public:
    /// A control's name or its ControlId.
    using ControlKey = std::variant<std::string, int>;

    std::vector<Shared<AudioBankBase>> StartupBanks;
    /// Banks registered later are pointed at the group here that has their group's and mixer's names.
    std::vector<Shared<engine::AudioMixerGroup>> MixerGroups;
    std::vector<Shared<AudioMixerControl>> MixerControls;
    bool IsCallUpdate = false;

    /// Leaves only fresh copies of the start-up banks registered.
    void Initialize();
    /// Not called yet: a scene that moves the listener with its camera would call this.
    void SetListener(Ref<engine::Node> reference) { _ListenerReference = reference; }
    void CallUpdate();

    void RegisterBank(const Shared<AudioBankBase>& bank);
    void UnregisterBank(const std::string& name);
    void UnregisterBank() { _Banks.clear(); }

    void Play(const std::string& name, std::optional<float> fadeIn = {});
    void Stop(const std::string& name, std::optional<float> fadeOut = {});
    void StopCategory(int category, std::optional<float> fadeOut = {});
    void StopAll(std::optional<float> fadeOut = {});
    void Pause(const std::string& name);
    void UnPause(const std::string& name);
    void PauseAll();
    void UnPauseAll();
    bool IsPlaying(const std::string& name) const;
    bool IsUsing(const std::string& name) const;
    /// The bank registered under that name, or null, without a warning.
    Shared<AudioBankBase> TryFindBank(const std::string& name) const;

    void SetControlValue(const ControlKey& key, float rate);
    float GetControlValue(const ControlKey& key) const;
    void SetControlDefaultValue(const ControlKey& key);
    /// Not called yet: a reset that puts every mixer control back would call this.
    void SetControlDefaultValue();

protected:
    void OnCreated() override { Initialize(); }
    void OnFrame() override;

private:
    void FollowListenerReference();
    Shared<AudioBankBase> FindBank(const std::string& name) const;
    Shared<AudioMixerControl> FindControl(const ControlKey& key) const;
    Shared<engine::AudioMixerGroup> OwnGroupFor(const Shared<engine::AudioMixerGroup>& group) const;

    std::map<std::string, Shared<AudioBankBase>> _Banks;
    Ref<engine::Node> _Listener;
    Ref<engine::Node> _ListenerReference;
};

} // namespace SorvaneLibrary
