#pragma once

#include "ui/framework/menu/HudManagerBase.h"

#include <vector>

class FlickCustomValue;

namespace setting_menu_sound
{
/// Every button and toggle of the menu answers with this.
void Decide();
} // namespace setting_menu_sound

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

    // The assist tab: the flick mode, and the four parameter sets of the middle and the master mode. A set's index is
    // button type x 2 + flick kind; a pair of toggles of set s sits at 2s and 2s+1, a wall assist pair at s-1 and s.
    std::vector<Ref<engine::Node>> AssistTabs;
    std::vector<Ref<engine::Toggle>> AssistType;
    std::vector<Ref<engine::Node>> flavorTexts;
    std::vector<Ref<engine::Toggle>> AssistOnOff;
    std::vector<Ref<engine::Toggle>> AssistAngleSpredOrNarrow;
    std::vector<Ref<engine::Toggle>> WallAssistOnOff;
    std::vector<Ref<engine::Toggle>> FlickMoveMaxOrVariable;
    std::vector<Ref<engine::Toggle>> FlickSensitivityHighOrLaw;
    std::vector<Ref<engine::Toggle>> AssistOnOffManiac;
    std::vector<Ref<engine::Toggle>> WallAssistOnOffManiac;
    std::vector<Ref<engine::Toggle>> FlickMoveManiac;
    /// s: set s has angle assist off; 4+s: set s flicks at full strength.
    std::vector<Ref<engine::Node>> GrayOutBG;
    /// 2s: set s has angle assist off; 2s+1: set s flicks at full strength.
    std::vector<Ref<engine::Node>> _GrayOutBG;
    Ref<engine::Slider> ManiacAssistAngle;
    Ref<engine::Slider> ManiacMagicAssistAngle;
    Ref<engine::Slider> ManiacWhiteTypeAssist;
    Ref<engine::Slider> ManiacWhiteTypeMagicAssist;
    Ref<engine::Slider> ManiacStroke;
    Ref<engine::Slider> ManiacMagicStroke;
    Ref<engine::Slider> ManiacWhityTypeStroke;
    Ref<engine::Slider> ManiacWhityTypeMagicStroke;
    Ref<engine::Slider> _ManiacAdjust;
    Ref<engine::Slider> ManiacAdjust;
    Ref<engine::Slider> _ManiacMagicAdjust;
    Ref<engine::Slider> ManiacMagicAdjust;
    Ref<engine::Slider> _WhiteAdjust;
    Ref<engine::Slider> WhiteAdjust;
    Ref<engine::Slider> _WhiteMagicAdjust;
    Ref<engine::Slider> WhiteMagicAdjust;
    std::vector<Ref<engine::Text>> minText;
    std::vector<Ref<engine::Text>> middleText;
    std::vector<Ref<engine::Text>> maxText;
    std::vector<Ref<engine::Node>> sliderHandle;
    std::vector<Ref<engine::Node>> sliderHandleMax;
    std::vector<Ref<engine::Node>> sliderHandleClear;
    std::vector<Ref<engine::Node>> sliderHandleMaxClear;
    float firstSpeed = 0.0f;
    float secondSpeed = 0.0f;
    float thirdSpeed = 0.0f;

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

    void OnAssist();
    void OnBegginerAssist(bool isOn);
    void OnMiddleAssist(bool isOn);
    void OnMasterAssist(bool isOn);
    /// Not called yet: a settings button for beginners would call this.
    void OnBegginerSetup() { _ShowFlavor(0); }
    /// Not called yet: a settings button for easy aiming would call this.
    void OnEasyAssistSetUp() { _ShowFlavor(1); }
    /// Not called yet: a settings button for no aiming help would call this.
    void OnManiacAssistSetUp() { _ShowFlavor(2); }

    void OnAssistOnOff() { _GrayOutMiddle(0, AssistOnOff, 0, false); }
    void OnAssistOnOffWhite() { _GrayOutMiddle(2, AssistOnOff, 0, false); }
    void OnFlickMove() { _GrayOutMiddle(0, FlickMoveMaxOrVariable, 4, true); }
    void OnFlickMoveWhite() { _GrayOutMiddle(2, FlickMoveMaxOrVariable, 4, true); }
    void OnManiacAssistOnOff() { _GrayOutMaster(0, AssistOnOffManiac, 0, false); }
    void OnManiacWhiteAssistOnOff() { _GrayOutMaster(2, AssistOnOffManiac, 0, false); }
    void OnManiacFlickMove() { _GrayOutMaster(0, FlickMoveManiac, 1, true); }
    void OnManiacFlickMoveWhite() { _GrayOutMaster(2, FlickMoveManiac, 1, true); }
    // These only answer the tap; the record takes the toggles when the menu is left.
    void OnWallAssistOnOff() { setting_menu_sound::Decide(); }
    void OnWallAssistOnOffWhite() { setting_menu_sound::Decide(); }
    void OnAssistAngle() { setting_menu_sound::Decide(); }
    void OnAssistAngleWhite() { setting_menu_sound::Decide(); }
    void OnFlickSensitivity() { setting_menu_sound::Decide(); }
    void OnFlickSensitivityWhite() { setting_menu_sound::Decide(); }
    void OnManiacWallAssistOnOff() { setting_menu_sound::Decide(); }
    void OnManiacWhiteWallAssistOnOff() { setting_menu_sound::Decide(); }

    void SetUpAdjust(float) { _AdjustBorders(0); }
    void _SetUpAdjust(float) { _AdjustBorders(1); }
    void SetUpWhiteTypeAdjust(float) { _AdjustBorders(2); }
    void _SetUpWhiteTypeAdjust(float) { _AdjustBorders(3); }
    /// Not called yet: a settings page with the green adjustment would call this.
    void SetupAdjustGreenUi() { _SetupAdjustUi(0); }
    /// Not called yet: a settings page with the green adjustment would call this.
    void _SetupAdjustGreenUi() { _SetupAdjustUi(1); }
    /// Not called yet: a settings page with the white adjustment would call this.
    void SetupAdjustWhiteUi() { _SetupAdjustUi(2); }
    /// Not called yet: a settings page with the white adjustment would call this.
    void _SetupAdjustWhiteUi() { _SetupAdjustUi(3); }
    void SetupMoveText();

    void ApplyPersistToUI_MiddleGreen() { _ApplyPersistToMiddle(0); }
    void ApplyPersistToUI_MiddleWhite() { _ApplyPersistToMiddle(2); }
    void ApplyPersistToUI_MasterGreen() { _ApplyPersistToMaster(0); }
    void ApplyPersistToUI_MasterWhite() { _ApplyPersistToMaster(2); }

    void OnAutomaticInitialization();
    void OnWhiteTypeInitialization();
    void OnManiacInitialization();
    void OnManiacWhiteInitialization();

private:
    /// The four sliders of one master set.
    struct MasterSliders
    {
        Ref<engine::Slider> Angle;
        Ref<engine::Slider> Stroke;
        Ref<engine::Slider> Lower;
        Ref<engine::Slider> Upper;
    };

    void _SetupSetting();
    void _ShowFlavor(int mode);
    void _ShowAssistPage(CanvasType page);
    void _GrayOutMiddle(int firstSet, const std::vector<Ref<engine::Toggle>>& pairs, int overlayOffset,
                        bool isShownWhenFirst);
    void _GrayOutMaster(int firstSet, const std::vector<Ref<engine::Toggle>>& pairs, int overlayOffset,
                        bool isShownWhenFirst);
    void _AdjustBorders(int set);
    void _SetupAdjustUi(int set);
    void _ApplyPersistToMiddle(int firstSet);
    void _ApplyPersistToMaster(int firstSet);
    void _ApplyFlickUIToPersist();
    MasterSliders _Sliders(int set) const;
    /// Places the band labels now and again once the handles have followed their sliders.
    void _MoveTextNowAndLater();
    engine::Task _MoveTextNextFrame();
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
