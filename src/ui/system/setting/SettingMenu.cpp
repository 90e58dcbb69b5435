/*
 * Copies the stored settings into the widgets and turns the player's changes back into the one
 * shared record. Opening fills sliders and toggles without their callbacks, so showing a value
 * does not count as changing it. Volumes and the graphics level enter the record and are applied
 * at once, while the notification, stamp and flasher toggles wait for OnBack, which collects them
 * before RequestEnd writes the file. Switching tabs writes the record too, but does not collect
 * those toggles first.
 */
#include "ui/system/setting/SettingMenu.h"

#include "app/LowDevicesChecker.h"
#include "app/overlay/WebWindow.h"
#include "core/audio/AudioSystem.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/TextTables.h"
#include "net/api/UserDataSystem.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/Dialog.h"
#include "userdata/persist/FlickCustomValue.h"
#include "userdata/persist/PersistSetting.h"

REFLECT(SettingMenu, HudManagerBase,
        FIELDS(SoundBgmVolume, SoundSeVolume, SoundVoiceVolume, GraphicsQuality, TurnNortification, InterruptStamp,
               FlasherUI, turnNortificationText, interruputStampText, flasherUIText, HelpButton, _FlickCustomValue,
               AssistTabs, AssistType, flavorTexts, AssistOnOff, AssistAngleSpredOrNarrow, WallAssistOnOff,
               FlickMoveMaxOrVariable, FlickSensitivityHighOrLaw, AssistOnOffManiac, WallAssistOnOffManiac,
               FlickMoveManiac, GrayOutBG, _GrayOutBG, ManiacAssistAngle, ManiacMagicAssistAngle, ManiacWhiteTypeAssist,
               ManiacWhiteTypeMagicAssist, ManiacStroke, ManiacMagicStroke, ManiacWhityTypeStroke,
               ManiacWhityTypeMagicStroke, _ManiacAdjust, ManiacAdjust, _ManiacMagicAdjust, ManiacMagicAdjust,
               _WhiteAdjust, WhiteAdjust, _WhiteMagicAdjust, WhiteMagicAdjust, minText, middleText, maxText,
               sliderHandle, sliderHandleMax, sliderHandleClear, sliderHandleMaxClear),
        METHODS(OnBack, OnSound, OnImageQuality, OnMulti, OnHelpButton, OnSoundBgmVolumeChange, OnSoundSeVolumeChange,
                OnSoundVoiceVolumeChange, OnSoundInitialization, OnGraphicsLevelChangeHigh, OnGraphicsLevelChangeMiddle,
                OnGraphicsLevelChangeLow, OnTurnNortificationOnOff, OnInterruputStampOnOff, OnFlasherOnOff, OnAssist,
                OnBegginerAssist, OnMiddleAssist, OnMasterAssist, OnAssistOnOff, OnAssistOnOffWhite, OnFlickMove,
                OnFlickMoveWhite, OnManiacAssistOnOff, OnManiacWhiteAssistOnOff, OnManiacFlickMove,
                OnManiacFlickMoveWhite, OnWallAssistOnOff, OnWallAssistOnOffWhite, OnAssistAngle, OnAssistAngleWhite,
                OnFlickSensitivity, OnFlickSensitivityWhite, OnManiacWallAssistOnOff, OnManiacWhiteWallAssistOnOff,
                SetUpAdjust, _SetUpAdjust, SetUpWhiteTypeAdjust, _SetUpWhiteTypeAdjust, OnAutomaticInitialization,
                OnWhiteTypeInitialization, OnManiacInitialization, OnManiacWhiteInitialization));

namespace setting_menu
{

using Setting = PersistSetting::Setting;

constexpr const char* DecideSound = "system_decide_01";
constexpr const char* LowDeviceWarningTitle = "画質設定";
constexpr const char* LowDeviceWarning = "ご使用の端末で推奨されているモード\n以外を選択すると動作が不安定になり\n"
                                         "バトルなどでアプリが強制終了する\n可能性がございます\n"
                                         "<color=#BE141BFF><size=36>※超動作重視でのプレイを推奨します</size></color>";

void PlayDecide()
{
    setting_menu_sound::Decide();
}

Setting& Record()
{
    // This is the live record, so callers that change it must hold it by reference; edits to a
    // copy would be lost.
    return PersistSetting::setting.Data();
}

/// The record keeps a volume between 0 and 1, whatever range the slider has.
float ToVolume(const engine::Slider& slider, float value)
{
    // A slider that runs to 10 and stands at 7 gives 0.7, and _SetupSetting turns it back with 0.7
    // x 10. A maximum of 0 gives silence instead of a division by zero.
    return slider.MaxValue > 0 ? std::clamp(value / slider.MaxValue, 0.0f, 1.0f) : 0.0f;
}

bool IsFirstOn(const std::vector<Ref<engine::Toggle>>& pair)
{
    return pair.at(0)->IsOn();
}

} // namespace setting_menu

// Declared in the header so that the tap handlers written inline there play the same sound as the
// ones here.
void setting_menu_sound::Decide()
{
    AudioSystem::Instance()->Play(setting_menu::DecideSound);
}

void SettingMenu::RequestStartSetting()
{
    _SetupSetting();
    // The assist tabs are offered only once the user's progress has opened manual control.
    const bool isAssistOpen = UserDataSystem::Instance()->GetProgressManualControl();
    for (const Ref<engine::Node>& tab : AssistTabs)
        tab->SetActive(isAssistOpen);
    // The menu opens on the sound tab whatever was shown last; RequestEnd leaves the tab canvases
    // alone, so the others are ended here.
    _RequestStartAndEnd({CanvasType::ROOT, CanvasType::SETTING, CanvasType::SOUND},
                        {CanvasType::IMAGE_QUALITY, CanvasType::ASSIST, CanvasType::BEGGINER_ASSIST,
                         CanvasType::MIDDLE_ASSIST, CanvasType::MASTER_ASSIST, CanvasType::MULTI});
}

void SettingMenu::RequestEnd()
{
    const auto& record = setting_menu::Record();
    // A record that does not exist or was not initialized is not written, so closing cannot store
    // unset values.
    if (PersistSetting::setting.Exists() && record.IsInitialized)
        PersistSetting::setting.Flush();
    _RequestEnd({CanvasType::ROOT, CanvasType::SETTING});
}

void SettingMenu::OnBack()
{
    setting_menu::PlayDecide();
    // Must come before RequestEnd, whose flush would otherwise write the old toggle values.
    ApplyUIToPersist();
    RequestEnd();
}

void SettingMenu::ApplyUIToPersist()
{
    _ApplyFlickUIToPersist();
    auto& record = setting_menu::Record();
    record.IsTrunNortificateVibration = setting_menu::IsFirstOn(TurnNortification);
    record.IsInterruptStampForce = setting_menu::IsFirstOn(InterruptStamp);
    record.IsFlasher = setting_menu::IsFirstOn(FlasherUI);
}

void SettingMenu::_SwitchTab(CanvasType shown)
{
    // Writes what the record holds now, such as volumes and graphics level; toggles that
    // ApplyUIToPersist has not collected are not part of it.
    PersistSetting::setting.Flush();
    std::vector<CanvasType> hidden;
    for (const CanvasType tab : {CanvasType::ASSIST, CanvasType::SOUND, CanvasType::IMAGE_QUALITY, CanvasType::MULTI})
    {
        if (tab != shown)
            hidden.push_back(tab);
    }
    _RequestStartAndEnd(shown, hidden);
}

void SettingMenu::OnSound()
{
    setting_menu::PlayDecide();
    _SwitchTab(CanvasType::SOUND);
}

void SettingMenu::OnImageQuality()
{
    setting_menu::PlayDecide();
    _SwitchTab(CanvasType::IMAGE_QUALITY);
    // _SetupSetting leaves the quality toggles out, so they are matched to the record each time
    // this tab is opened.
    SetUpImageQuality();
}

void SettingMenu::OnMulti()
{
    setting_menu::PlayDecide();
    _SwitchTab(CanvasType::MULTI);
}

void SettingMenu::OnHelpButton()
{
    setting_menu::PlayDecide();
    // Without a link in the master data the button only plays its sound.
    const auto link = MasterDataSystem::Instance()->GetLinkDataByLinkType(LINK_TYPE::SETTINGMENU_HELP);
    if (!link)
        return;
    CommonHudManager::Instance()->WebWindow()->RequestStart(link->url, WebWindow::CallType::Internal, "", "", nullptr,
                                                            nullptr, link->link_tytle);
}

void SettingMenu::OnSoundBgmVolumeChange(float value)
{
    setting_menu::Record().BgmVolume = setting_menu::ToVolume(*SoundBgmVolume, value);
    // Applied on each slider step, so the change is heard while dragging; the file is written
    // later, on a tab change or on closing.
    setting_menu::Record().Apply();
}

void SettingMenu::OnSoundSeVolumeChange(float value)
{
    setting_menu::Record().SeVolume = setting_menu::ToVolume(*SoundSeVolume, value);
    setting_menu::Record().Apply();
}

void SettingMenu::OnSoundVoiceVolumeChange(float value)
{
    setting_menu::Record().VoiceVolume = setting_menu::ToVolume(*SoundVoiceVolume, value);
    setting_menu::Record().Apply();
}

void SettingMenu::OnSoundInitialization(float)
{
    setting_menu::PlayDecide();
    auto& record = setting_menu::Record();
    record.ResetSoundsInfo();
    record.Apply();
    // Moved without callbacks, since each volume handler would otherwise write to the record and
    // apply it again right after the reset.
    for (const Ref<engine::Slider>& slider : {SoundBgmVolume, SoundSeVolume, SoundVoiceVolume})
        _SetSliderValueWithoutCallback(slider, slider->MaxValue);
}

void SettingMenu::OnGraphicsLevelChangeHigh(bool)
{
    _ChangeGraphicsLevel(static_cast<int>(setting_menu::Setting::GRAPHICS_MODE::HIGH));
}

void SettingMenu::OnGraphicsLevelChangeMiddle(bool)
{
    _ChangeGraphicsLevel(static_cast<int>(setting_menu::Setting::GRAPHICS_MODE::MIDDLE));
}

void SettingMenu::OnGraphicsLevelChangeLow(bool)
{
    _ChangeGraphicsLevel(static_cast<int>(setting_menu::Setting::GRAPHICS_MODE::LOW));
}

// The three toggles form a group: the one switched off reports first, finds its own level still stored and stops.
void SettingMenu::_ChangeGraphicsLevel(int level)
{
    using GRAPHICS_MODE = setting_menu::Setting::GRAPHICS_MODE;
    setting_menu::PlayDecide();
    auto& record = setting_menu::Record();
    const auto mode = static_cast<GRAPHICS_MODE>(level);
    if (record.GraphicsMode == mode)
        return;
    // Only a notice: the dialog gets no callbacks, and the chosen level is stored below without
    // waiting for an answer. LOW never brings it up.
    if (mode != GRAPHICS_MODE::LOW && LowDevicesChecker::IsLowDevices())
        CommonHudManager::Instance()->Dialog()->RequestStart(setting_menu::LowDeviceWarning, "はい", "", false, nullptr,
                                                             nullptr, setting_menu::LowDeviceWarningTitle);
    record.GraphicsMode = mode;
    record.Apply();
}

void SettingMenu::SetUpImageQuality()
{
    const int stored = static_cast<int>(setting_menu::Record().GraphicsMode);
    // A stored level with no toggle of its own leaves the toggles as they are. Otherwise the level
    // is the index, so the order of GraphicsQuality must match the numbers of GRAPHICS_MODE.
    if (stored < 0 || stored >= static_cast<int>(GraphicsQuality.size()))
        return;
    for (int level = 0; level < static_cast<int>(GraphicsQuality.size()); ++level)
        _SetToggleIsOnWithoutCallback(GraphicsQuality.at(level), level == stored);
}

// Like the two handlers below, this changes only the label; the record takes the toggle in
// ApplyUIToPersist.
void SettingMenu::OnTurnNortificationOnOff()
{
    setting_menu::PlayDecide();
    _UpdateTurnNortificationText();
}

void SettingMenu::OnInterruputStampOnOff()
{
    setting_menu::PlayDecide();
    _UpdateInterruputStampText();
}

void SettingMenu::OnFlasherOnOff()
{
    setting_menu::PlayDecide();
    _UpdateFlasherUIText();
}

void SettingMenu::_SetupSetting()
{
    const auto& record = setting_menu::Record();
    _SetSliderValueWithoutCallback(SoundBgmVolume, record.BgmVolume * SoundBgmVolume->MaxValue);
    _SetSliderValueWithoutCallback(SoundSeVolume, record.SeVolume * SoundSeVolume->MaxValue);
    _SetSliderValueWithoutCallback(SoundVoiceVolume, record.VoiceVolume * SoundVoiceVolume->MaxValue);
    // The flick mode is used as an index: mode 1 turns on the second toggle and turns the others
    // off.
    for (int mode = 0; mode < static_cast<int>(AssistType.size()); ++mode)
        _SetToggleIsOnWithoutCallback(AssistType.at(mode), static_cast<int>(record.FlickMode) == mode);
    // Each pair is set before its label is updated, because the label is chosen by reading the
    // toggles.
    _SetPair(TurnNortification, record.IsTrunNortificateVibration);
    _UpdateTurnNortificationText();
    _SetPair(InterruptStamp, record.IsInterruptStampForce);
    _UpdateInterruputStampText();
    ApplyPersistToUI_MiddleGreen();
    ApplyPersistToUI_MiddleWhite();
    ApplyPersistToUI_MasterGreen();
    ApplyPersistToUI_MasterWhite();
    _SetPair(FlasherUI, record.IsFlasher);
    _UpdateFlasherUIText();
}

// The first toggle decides when it is on. If neither is on, as can happen between switching one
// off and the other on, the labels keep their last state.
void SettingMenu::_UpdatePairText(const std::vector<Ref<engine::Toggle>>& pair,
                                  const std::vector<Ref<engine::Node>>& labels)
{
    if (pair.at(0)->IsOn())
    {
        labels.at(0)->SetActive(true);
        labels.at(1)->SetActive(false);
    }
    else if (pair.at(1)->IsOn())
    {
        labels.at(0)->SetActive(false);
        labels.at(1)->SetActive(true);
    }
}

// Both toggles are written, so exactly one is on afterwards: false turns the first off and the
// second on.
void SettingMenu::_SetPair(const std::vector<Ref<engine::Toggle>>& pair, bool isOn)
{
    _SetToggleIsOnWithoutCallback(pair.at(0), isOn);
    _SetToggleIsOnWithoutCallback(pair.at(1), !isOn);
}

void SettingMenu::_SetToggleIsOnWithoutCallback(const Ref<engine::Toggle>& toggle, bool isOn)
{
    // A notifying change would run the tap handlers, playing the decide sound and, for the
    // graphics level, possibly opening the warning.
    toggle->SetIsOnWithoutNotify(isOn);
}

void SettingMenu::_SetSliderValueWithoutCallback(const Ref<engine::Slider>& slider, float value)
{
    slider->SetValueWithoutNotify(value);
}
