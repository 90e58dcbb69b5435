/*
 * Resets the player's settings to their defaults and pushes them to the running systems. The flick
 * defaults come from a FlickCustomValue asset: one middle set common to all devices, and a master
 * set picked by the device's maker. The resets change only the record in memory; Apply makes the
 * sound, the render scale and the automatic button follow it.
 */
#include "userdata/persist/PersistSetting.h"

#include "app/LowDevicesChecker.h"
#include "core/audio/AudioSystem.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Strings.h"
#include "userdata/persist/FlickCustomValue.h"

UnstablePersist<PersistSetting::Setting> PersistSetting::setting("setting.dat", "PersistSetting.Setting");

PersistSetting::Setting::MasterParams PersistSetting::Setting::GetFlickCustomValueMasterParam(
    const FlickCustomValue& defaults)
{
    // Lower case makes the comparison independent of how the device spells its maker, such as Sony
    // or SONY.
    const std::string maker = engine::ToLower(LowDevicesChecker::GetManufacturer());
    if (maker == "sony")
        return defaults.MasterDefaultParamSony->FlickParamMaster;
    if (maker == "samsung")
        return defaults.MasterDefaultParamSamsung->FlickParamMaster;
    // An unknown or empty maker name ends up here.
    return defaults.MasterDefaultParamAndroid->FlickParamMaster;
}

PersistSetting::Setting::FLICK_PARAM_MASTER PersistSetting::Setting::GetFlickMasterParam(
    const FlickCustomValue& defaults, int index)
{
    // An index outside 0 to 3 makes at throw, so pass one that comes from FlickSlot.
    return GetFlickCustomValueMasterParam(defaults).at(index);
}

void PersistSetting::Setting::ResetAllInfo(const FlickCustomValue& defaults)
{
    *this = Setting();
    // Has to follow the assignment above, which sets it to false with the rest of the fresh
    // record.
    IsInitialized = true;
    // The fresh record says HIGH, so a weak device has to be lowered here.
    GraphicsMode = LowDevicesChecker::IsLowDevices() ? GRAPHICS_MODE::LOW : GRAPHICS_MODE::HIGH;
    ResetAllFlickParam(defaults);
}

void PersistSetting::Setting::ResetAllFlickParam(const FlickCustomValue& defaults)
{
    ButtonType = BUTTON_TYPE::GREEN;
    FlickMode = FLICK_MODE::BEGINNER;
    FlickParamMiddle = defaults.MiddleDefaultParamCommon->FlickParamMiddle;
    FlickParamMaster = GetFlickCustomValueMasterParam(defaults);
}

void PersistSetting::Setting::ResetGreenFlickParam(const FlickCustomValue& defaults)
{
    // The master options of the same button stay as they are.
    ResetMiddleParams(defaults, BUTTON_TYPE::GREEN);
}

void PersistSetting::Setting::ResetWhiteFlickParam(const FlickCustomValue& defaults)
{
    ResetMiddleParams(defaults, BUTTON_TYPE::WHITE);
}

void PersistSetting::Setting::ResetGreenMasterFlickParam(const FlickCustomValue& defaults)
{
    ResetMasterParams(defaults, BUTTON_TYPE::GREEN);
}

void PersistSetting::Setting::ResetWhiteMasterFlickParam(const FlickCustomValue& defaults)
{
    ResetMasterParams(defaults, BUTTON_TYPE::WHITE);
}

void PersistSetting::Setting::ResetMiddleParams(const FlickCustomValue& defaults, BUTTON_TYPE button)
{
    // The two slots of a button lie side by side: GREEN has 0 and 1, WHITE has 2 and 3. The other
    // button's slots keep the player's choices.
    for (const int slot : {FlickSlot(button, SKILL_TYPE::NORMAL), FlickSlot(button, SKILL_TYPE::SKILL)})
        FlickParamMiddle.at(slot) = defaults.MiddleDefaultParamCommon->FlickParamMiddle.at(slot);
}

void PersistSetting::Setting::ResetMasterParams(const FlickCustomValue& defaults, BUTTON_TYPE button)
{
    for (const int slot : {FlickSlot(button, SKILL_TYPE::NORMAL), FlickSlot(button, SKILL_TYPE::SKILL)})
        FlickParamMaster.at(slot) = GetFlickMasterParam(defaults, slot);
}

void PersistSetting::Setting::ResetSoundsInfo()
{
    // The audio system keeps its old volumes until Apply runs.
    BgmVolume = SeVolume = VoiceVolume = 1;
}

void PersistSetting::Setting::ResetMultiInfo()
{
    IsTrunNortificateVibration = false;
    IsInterruptStampForce = false;
}

void PersistSetting::Setting::Apply() const
{
    const auto audio = AudioSystem::Instance();
    audio->SetBgmVolume(BgmVolume);
    audio->SetSeVolume(SeVolume);
    audio->SetVoiceVolume(VoiceVolume);
    ApplyRenderScale();
    if (ApplyAutomatic)
        ApplyAutomatic(ButtonType == BUTTON_TYPE::GREEN);
}

void PersistSetting::Setting::ApplyRenderScale() const
{
    constexpr int LargeScreenSide = 1000;
    // On the home screen LOW alone is not enough; the device checker has to ask for it too. MIDDLE
    // never reduces the scale. The answer depends on the scene that is current at the time of the
    // call.
    const bool isReduced = GraphicsMode == GRAPHICS_MODE::LOW &&
                           (LowDevicesChecker::IsLowResolutionInHome() || engine::Scenes::CurrentName() != "home");
    if (!ApplyReducedScale)
        return;
    if (isReduced)
    {
        // The shorter side decides, so turning the screen changes nothing: 1080 by 1920 gives a
        // scale of 1/3, and 720 by 1280 gives 1/2. The divisor is a float because an integer
        // division would give 0.
        const float divisor = std::min(engine::Screen::Width, engine::Screen::Height) >= LargeScreenSide ? 3 : 2;
        ApplyReducedScale(1 / divisor);
    }
    else
        ApplyReducedScale(std::nullopt);
}

REFLECT(PersistSetting::Setting::FLICK_PARAM_MIDDLE, void,
        FIELDS(AngleAssist, AngleAssistWide, WallAssist, FlickLevelMax, FlickSensitivityHigh));
REFLECT(PersistSetting::Setting::FLICK_PARAM_MASTER, void,
        FIELDS(AngleAssist, AngleAssistRange, WallAssist, FlickLevelMax, FlickSensitivity, FlickThreshold,
               FlickLevelAdjust1, FlickLevelAdjust2));
REFLECT(PersistSetting::Setting, void,
        FIELDS(IsInitialized, BgmVolume, SeVolume, VoiceVolume, GraphicsMode, ButtonType, FlickMode, FlickParamMiddle,
               FlickParamMaster, IsTrunNortificateVibration, IsInterruptStampForce, CurrentButtonTypeBattleAuto,
               IsFlasher));
