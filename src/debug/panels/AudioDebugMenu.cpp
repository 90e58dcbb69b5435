/*
 * Applies the panel's two mute switches to the audio system's volumes, comparing each switch in
 * OnFrame with the state last applied.
 */
#include "debug/panels/AudioDebugMenu.h"

#include "core/audio/AudioSystem.h"

REFLECT(AudioDebugMenu, DebugMenuPanelBase, FIELDS(MuteBgm, MuteSe, SeNoCall, AudioLog));

namespace audio_debug_menu
{
/// Mutes or unmutes one volume as the switch asks, keeping the volume it had when muted.
void Follow(bool wanted, bool& isMuted, float& saved, float current, const std::function<void(float)>& set)
{
    // Acts only when the switch and the applied state differ. Muting at 0.8 saves 0.8 and sets 0;
    // unmuting sets 0.8 again, replacing any volume set in between.
    if (isMuted && !wanted)
    {
        set(saved);
        isMuted = false;
    }
    else if (!isMuted && wanted)
    {
        saved = current;
        set(0.0f);
        isMuted = true;
    }
}
} // namespace audio_debug_menu

void AudioDebugMenu::OnCreated()
{
    DebugMenuPanelBase::OnCreated();
    SetName("Audio");
    SetWindowSize({0.5f, 0.5f});
    SetAttribute("MuteBgm", {.Header = "Mute"});
    SetAttribute("AudioLog", {.Header = "Log"});
}

void AudioDebugMenu::OnFrame()
{
    // Without an audio system the applied states stay put, so a switch flipped meanwhile takes
    // effect once there is one.
    const Ref<AudioSystem> audio = AudioSystem::Instance();
    if (!audio)
        return;
    audio_debug_menu::Follow(MuteBgm, _MuteBgm, _BgmVolume, audio->BgmVolume(),
                             [audio](float rate) { audio->SetBgmVolume(rate); });
    audio_debug_menu::Follow(MuteSe, _MuteSe, _SeVolume, audio->SeVolume(),
                             [audio](float rate) { audio->SetSeVolume(rate); });
}
