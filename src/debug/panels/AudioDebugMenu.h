#pragma once

#include "debug/DebugMenuPanelBase.h"

/// The "Audio" panel: mutes the music and the sound effects, and gives back their volumes when unmuted.
class AudioDebugMenu : public DebugMenuPanelBase
{
public:
    bool MuteBgm = false;
    bool MuteSe = false;
    bool SeNoCall = false;
    bool AudioLog = false;

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    bool _MuteBgm = false;
    float _BgmVolume = 0.0f;
    bool _MuteSe = false;
    float _SeVolume = 0.0f;
};
