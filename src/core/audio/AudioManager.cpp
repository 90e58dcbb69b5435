/*
 * Keeps the sound banks by name and forwards calls to the bank or mixer control they name. Banks
 * come from Initialize, as copies of the start-up ones, and from RegisterBank; the first bank
 * under a name stays. An unknown name leads to no action. Voices are created under this
 * component's node, and a separate listener node follows an optional reference node.
 */
#include "core/audio/AudioManager.h"

#include "core/audio/AudioMixerControl.h"
#include "engine/audio/AudioSource.h"

#include <algorithm>

REFLECT(SorvaneLibrary::AudioManager, engine::Component,
        FIELDS(StartupBanks, MixerGroups, MixerControls, IsCallUpdate));

namespace SorvaneLibrary
{

void AudioManager::Initialize()
{
    _Banks.clear();
    for (const Shared<AudioBankBase>& bank : StartupBanks)
    {
        // Playing a copy leaves the start-up asset itself alone, so a later Initialize begins
        // again from the authored values.
        const Shared<AudioBankBase> copy = engine::DeepCopy(bank);
        copy->Name = bank->Name;
        _Banks.try_emplace(bank->Name, copy);
    }
    // Made only once, since Initialize can run again on the same manager, as it does when
    // AudioSystem resets.
    if (!_Listener)
    {
        _Listener = engine::Node::Create("AudioListener", GetNode());
        _Listener->AddComponent<engine::AudioListener>();
        _Listener->SetPosition(Vec3::Zero);
    }
}

void AudioManager::CallUpdate()
{
    // IsCallUpdate picks the driver: when it is set, this call moves the listener, otherwise
    // OnFrame does, so the two do not both do it.
    if (IsCallUpdate)
        FollowListenerReference();
}

void AudioManager::OnFrame()
{
    if (!IsCallUpdate)
        FollowListenerReference();
}

void AudioManager::FollowListenerReference()
{
    // Without a reference, or once it has been destroyed, the listener stays where it was.
    if (!_ListenerReference)
        return;
    _Listener->SetPosition(_ListenerReference->Position());
    _Listener->SetRotation(_ListenerReference->Rotation());
}

void AudioManager::RegisterBank(const Shared<AudioBankBase>& bank)
{
    // A bank whose name is taken is not stored and keeps its mixer group; the earlier bank stays.
    if (!_Banks.try_emplace(bank->Name, bank).second)
        Log::Warning("AudioBank Name:{0} already registered.", bank->Name);
    else if (bank->MixerTrack)
        bank->MixerTrack = OwnGroupFor(bank->MixerTrack);
}

Shared<engine::AudioMixerGroup> AudioManager::OwnGroupFor(const Shared<engine::AudioMixerGroup>& group) const
{
    for (const Shared<engine::AudioMixerGroup>& own : MixerGroups)
    {
        // Compares names, not objects, so a bank that brings its own instance of a group is moved
        // to the one listed here. The mixer's name counts too, as two mixers may have groups of
        // the same name.
        if (own->Name == group->Name && own->Mixer->Name == group->Mixer->Name)
            return own;
    }
    return group;
}

void AudioManager::UnregisterBank(const std::string& name)
{
    if (_Banks.erase(name) == 0)
        Log::Warning("AudioBank Name:{0} not found.", name);
}

Shared<AudioBankBase> AudioManager::TryFindBank(const std::string& name) const
{
    const auto found = _Banks.find(name);
    return found != _Banks.end() ? found->second : nullptr;
}

Shared<AudioBankBase> AudioManager::FindBank(const std::string& name) const
{
    if (Shared<AudioBankBase> bank = TryFindBank(name))
        return bank;
    Log::Warning("Bank Name:{0} not found.", name);
    return nullptr;
}

void AudioManager::Play(const std::string& name, std::optional<float> fadeIn)
{
    const Shared<AudioBankBase> bank = FindBank(name);
    const auto isPlaying = [this](const std::string& other) { return IsPlaying(other); };
    // A missing bank ends the test before its list is read. An unregistered name in the list
    // counts as not playing, though its lookup logs a warning.
    if (bank && std::ranges::none_of(bank->PrioritizedBankNames, isPlaying))
        bank->Play(GetNode(), fadeIn);
}

void AudioManager::Stop(const std::string& name, std::optional<float> fadeOut)
{
    if (const Shared<AudioBankBase> bank = FindBank(name))
        bank->Stop(fadeOut);
}

void AudioManager::StopCategory(int category, std::optional<float> fadeOut)
{
    for (const auto& [name, bank] : _Banks)
    {
        if (bank->CategoryId == category)
            bank->Stop(fadeOut);
    }
}

void AudioManager::StopAll(std::optional<float> fadeOut)
{
    for (const auto& [name, bank] : _Banks)
        bank->Stop(fadeOut);
}

void AudioManager::Pause(const std::string& name)
{
    // Looks in the map directly, so an unknown name passes without a warning.
    if (const auto found = _Banks.find(name); found != _Banks.end())
        found->second->Pause();
}

void AudioManager::UnPause(const std::string& name)
{
    if (const Shared<AudioBankBase> bank = FindBank(name))
        bank->UnPause();
}

void AudioManager::PauseAll()
{
    for (const auto& [name, bank] : _Banks)
        bank->Pause();
}

void AudioManager::UnPauseAll()
{
    for (const auto& [name, bank] : _Banks)
        bank->UnPause();
}

bool AudioManager::IsPlaying(const std::string& name) const
{
    const Shared<AudioBankBase> bank = FindBank(name);
    return bank && bank->IsPlaying();
}

bool AudioManager::IsUsing(const std::string& name) const
{
    const Shared<AudioBankBase> bank = FindBank(name);
    return bank && bank->IsUsing();
}

Shared<AudioMixerControl> AudioManager::FindControl(const ControlKey& key) const
{
    // Null when the key holds a name, so this pointer selects both the comparison and the warning
    // below.
    const int* id = std::get_if<int>(&key);
    for (const Shared<AudioMixerControl>& control : MixerControls)
    {
        if (id ? control->ControlId == *id : control->Name == std::get<std::string>(key))
            return control;
    }
    if (id)
        Log::Warning("MixerControl ID:{0} not found.", *id);
    else
        Log::Warning("MixerControl Name:{0} not found.", std::get<std::string>(key));
    return nullptr;
}

void AudioManager::SetControlValue(const ControlKey& key, float rate)
{
    if (const Shared<AudioMixerControl> control = FindControl(key))
        control->SetValue(rate);
}

float AudioManager::GetControlValue(const ControlKey& key) const
{
    const Shared<AudioMixerControl> control = FindControl(key);
    // A missing control reads as 0, the same as one turned fully down.
    return control ? control->GetValue() : 0.0f;
}

void AudioManager::SetControlDefaultValue(const ControlKey& key)
{
    if (const Shared<AudioMixerControl> control = FindControl(key))
        control->SetDefault();
}

void AudioManager::SetControlDefaultValue()
{
    for (const Shared<AudioMixerControl>& control : MixerControls)
        control->SetDefault();
}

} // namespace SorvaneLibrary
