#pragma once

#include "ui/framework/menu/HudManagerBase.h"

#include <vector>

class FlickCustomValue;

/// The player's settings: the three volumes, the graphics level and the multiplayer options. It edits the settings
/// record in place and writes it to its file when a tab changes and when it closes.
class SettingMenu : public HudManagerBase
{
public:
    enum class CanvasType
    {
        ROOT,
        SETTING,
        ASSIST,
        SOUND,
        IMAGE_QUALITY,
        MULTI,
        BEGGINER_ASSIST,
        MIDDLE_ASSIST,
        MASTER_ASSIST,
    };

    Ref<engine::Slider> SoundBgmVolume;
    Ref<engine::Slider> SoundSeVolume;
    Ref<engine::Slider> SoundVoiceVolume;
    /// HIGH, MIDDLE, LOW.
    std::vector<Ref<engine::Toggle>> GraphicsQuality;
    // Each pair is "on", then "off"; each label pair is shown while its toggle is on.
    std::vector<Ref<engine::Toggle>> TurnNortification;
    std::vector<Ref<engine::Toggle>> InterruptStamp;
    std::vector<Ref<engine::Toggle>> FlasherUI;
    std::vector<Ref<engine::Node>> turnNortificationText;
    std::vector<Ref<engine::Node>> interruputStampText;
    std::vector<Ref<engine::Node>> flasherUIText;
    Ref<engine::Node> HelpButton;
    Shared<FlickCustomValue> _FlickCustomValue;

    SettingMenu() : HudManagerBase(CanvasType::MASTER_ASSIST) {}

    void RequestStartSetting();
    void RequestEnd();

    void OnBack();
    void ApplyUIToPersist();
    void OnSound();
    void OnImageQuality();
    void OnMulti();
    void OnHelpButton();

    void OnSoundBgmVolumeChange(float value);
    void OnSoundSeVolumeChange(float value);
    void OnSoundVoiceVolumeChange(float value);
    void OnSoundInitialization(float ignored);

    void OnGraphicsLevelChangeHigh(bool ignored);
    void OnGraphicsLevelChangeMiddle(bool ignored);
    void OnGraphicsLevelChangeLow(bool ignored);
    void SetUpImageQuality();

    void OnTurnNortificationOnOff();
    void OnInterruputStampOnOff();
    void OnFlasherOnOff();

private:
    void _SetupSetting();
    void _SwitchTab(CanvasType shown);
    void _ChangeGraphicsLevel(int level);
    void _UpdateTurnNortificationText() { _UpdatePairText(TurnNortification, turnNortificationText); }
    void _UpdateInterruputStampText() { _UpdatePairText(InterruptStamp, interruputStampText); }
    void _UpdateFlasherUIText() { _UpdatePairText(FlasherUI, flasherUIText); }
    static void _UpdatePairText(const std::vector<Ref<engine::Toggle>>& pair,
                                const std::vector<Ref<engine::Node>>& labels);
    static void _SetPair(const std::vector<Ref<engine::Toggle>>& pair, bool isOn);
    static void _SetToggleIsOnWithoutCallback(const Ref<engine::Toggle>& toggle, bool isOn);
    static void _SetSliderValueWithoutCallback(const Ref<engine::Slider>& slider, float value);
};
