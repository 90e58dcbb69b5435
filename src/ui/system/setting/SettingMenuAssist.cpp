/*
 * Runs the flick assist part of the settings menu, where one of three assist pages is shown and
 * its widgets mirror the stored flick record. Choosing a mode writes FlickMode at once, while
 * toggle and slider values reach the record through _ApplyFlickUIToPersist. _ApplyPersistToMiddle
 * and _ApplyPersistToMaster go the other way and bring the widgets in line with the record. Flick
 * sets are numbered from 0, and that number leads by simple arithmetic to the toggle pair,
 * overlay, sliders and band labels of a set.
 */
#include "engine/ui/Widgets.h"
#include "ui/framework/menu/CanvasGroupManager.h"
#include "ui/system/setting/SettingMenu.h"
#include "userdata/persist/FlickCustomValue.h"
#include "userdata/persist/PersistSetting.h"

namespace setting_menu_assist
{

using Setting = PersistSetting::Setting;

constexpr int SetCount = Setting::FlickSlotCount;
/// The border sliders run from 0 to this.
constexpr float BorderRange = 10.0f;
constexpr float BandLabelY = 34.0f;
constexpr const char* MoveTextTask = "MoveText";
const engine::Color ShownBandColor{0.19607843f, 0.19607843f, 0.19607843f, 1.0f};
// Zero alpha is what hides a label. Its node stays active, so SetupMoveText can go on placing it.
const engine::Color HiddenBandColor{0.45882353f, 0.46275273f, 0.46275273f, 0.0f};

// Hands out a reference, so an assignment through it changes the shared record directly.
Setting& Record()
{
    return PersistSetting::setting.Data();
}

// True for sets 1 and 3. Only these have a wall assist pair, and the pairs are packed without
// gaps, hence the index set - 1: set 1 uses toggles 0 and 1, set 3 uses 2 and 3.
bool IsSkillSet(int set)
{
    return set % 2 == 1;
}

/// Switches on the toggle of a pair that shows the value; the pair's group switches the other off, unheard.
void ShowPair(const std::vector<Ref<engine::Toggle>>& toggles, int first, bool value)
{
    // The first toggle of a pair stands for true. With first 4 and value false, toggle 5 goes on
    // and then toggle 4 goes off; in this order the pair is at no point entirely off.
    toggles.at(value ? first : first + 1)->SetIsOnWithoutNotify(true);
    toggles.at(value ? first + 1 : first)->SetIsOnWithoutNotify(false);
}

// The record keeps slider values as a share of the maximum, so 3 on a slider up to 10 becomes 0.3.
// A slider whose maximum is 0 gives 0 instead of a division by zero.
float Share(const engine::Slider& slider)
{
    return slider.MaxValue > 0 ? slider.Value() / slider.MaxValue : 0.0f;
}

void SetShare(engine::Slider& slider, float share)
{
    slider.SetValue(share * slider.MaxValue);
}

} // namespace setting_menu_assist

void SettingMenu::_ShowFlavor(int mode)
{
    for (int index = 0; index < static_cast<int>(flavorTexts.size()); ++index)
        flavorTexts.at(index)->SetActive(index == mode);
}

void SettingMenu::_ShowAssistPage(CanvasType page)
{
    std::vector<CanvasType> hidden;
    for (const CanvasType other : {CanvasType::MIDDLE_ASSIST, CanvasType::MASTER_ASSIST, CanvasType::BEGGINER_ASSIST})
    {
        if (other != page)
            hidden.push_back(other);
    }
    hidden.insert(hidden.end(), {CanvasType::SOUND, CanvasType::IMAGE_QUALITY, CanvasType::MULTI});
    _RequestStartAndEnd({CanvasType::ASSIST, page}, hidden);
}

void SettingMenu::OnAssist()
{
    setting_menu_sound::Decide();
    // Reads the toggles afresh at each call. With none of them on, the first block switches on
    // toggle 0, and that makes the two later conditions false, so a single page is opened.
    const auto isOn = [this](int mode) { return AssistType.at(mode)->IsOn(); };
    if (!isOn(1) && !isOn(2))
    {
        AssistType.at(0)->SetIsOn(true);
        _ShowFlavor(0);
        _RequestStartAndEnd({CanvasType::ASSIST, CanvasType::BEGGINER_ASSIST},
                            {CanvasType::SOUND, CanvasType::IMAGE_QUALITY, CanvasType::MULTI});
    }
    if (!isOn(0) && !isOn(2))
    {
        _ShowFlavor(1);
        _ShowAssistPage(CanvasType::MIDDLE_ASSIST);
    }
    if (!isOn(0) && !isOn(1))
    {
        // A first activation lays the page out, so that its handles stand where the labels look for them.
        for (const bool isActive : {true, false})
        {
            CanvasOf(CanvasType::ASSIST)->GetNode()->SetActive(isActive);
            CanvasOf(CanvasType::MASTER_ASSIST)->GetNode()->SetActive(isActive);
        }
        _ShowAssistPage(CanvasType::MASTER_ASSIST);
        _ShowFlavor(2);
        for (int set = 0; set < setting_menu_assist::SetCount; ++set)
            _SetupAdjustUi(set);
        _MoveTextNowAndLater();
    }
}

void SettingMenu::OnBegginerAssist(bool isOn)
{
    // The toggle being switched off reports too; ignoring it keeps the page and the mode in the
    // hands of the one switched on.
    if (!isOn)
        return;
    setting_menu_sound::Decide();
    _ShowFlavor(0);
    _ShowAssistPage(CanvasType::BEGGINER_ASSIST);
    setting_menu_assist::Record().FlickMode = setting_menu_assist::Setting::FLICK_MODE::BEGINNER;
}

void SettingMenu::OnMiddleAssist(bool isOn)
{
    if (!isOn)
        return;
    setting_menu_sound::Decide();
    _ShowFlavor(1);
    _ShowAssistPage(CanvasType::MIDDLE_ASSIST);
    setting_menu_assist::Record().FlickMode = setting_menu_assist::Setting::FLICK_MODE::MIDDLE;
}

void SettingMenu::OnMasterAssist(bool isOn)
{
    if (!isOn)
        return;
    setting_menu_sound::Decide();
    _ShowAssistPage(CanvasType::MASTER_ASSIST);
    _ShowFlavor(2);
    for (int set = 0; set < setting_menu_assist::SetCount; ++set)
        _SetupAdjustUi(set);
    _MoveTextNowAndLater();
    setting_menu_assist::Record().FlickMode = setting_menu_assist::Setting::FLICK_MODE::MASTER;
}

// Covers sets firstSet and firstSet + 1. The overlays lie in blocks by purpose: offset 0 holds
// those for angle assist, offset 4 those for flick distance, so set 2 has overlays 2 and 6. If
// neither toggle of a pair is on, its overlay keeps its state.
void SettingMenu::_GrayOutMiddle(int firstSet, const std::vector<Ref<engine::Toggle>>& pairs, int overlayOffset,
                                 bool isShownWhenFirst)
{
    setting_menu_sound::Decide();
    for (const int set : {firstSet, firstSet + 1})
    {
        const Ref<engine::Node>& overlay = GrayOutBG.at(overlayOffset + set);
        if (pairs.at(2 * set)->IsOn())
            overlay->SetActive(isShownWhenFirst);
        else if (pairs.at(2 * set + 1)->IsOn())
            overlay->SetActive(!isShownWhenFirst);
    }
}

void SettingMenu::_GrayOutMaster(int firstSet, const std::vector<Ref<engine::Toggle>>& pairs, int overlayOffset,
                                 bool isShownWhenFirst)
{
    setting_menu_sound::Decide();
    for (const int set : {firstSet, firstSet + 1})
    {
        // This list, unlike GrayOutBG, is interleaved by set: set 2 has its angle overlay at 4 and
        // its flick distance overlay at 5. The two lists cannot share an index formula.
        const Ref<engine::Node>& overlay = _GrayOutBG.at(2 * set + overlayOffset);
        if (pairs.at(2 * set)->IsOn())
            overlay->SetActive(isShownWhenFirst);
        else if (pairs.at(2 * set + 1)->IsOn())
            overlay->SetActive(!isShownWhenFirst);
    }
}

// Groups the widgets of one set so that callers need not know their names. Any number outside 0 to
// 2 gets the sliders of set 3.
SettingMenu::MasterSliders SettingMenu::_Sliders(int set) const
{
    switch (set)
    {
    case 0: return {ManiacAssistAngle, ManiacStroke, _ManiacAdjust, ManiacAdjust};
    case 1: return {ManiacMagicAssistAngle, ManiacMagicStroke, _ManiacMagicAdjust, ManiacMagicAdjust};
    case 2: return {ManiacWhiteTypeAssist, ManiacWhityTypeStroke, _WhiteAdjust, WhiteAdjust};
    default: return {ManiacWhiteTypeMagicAssist, ManiacWhityTypeMagicStroke, _WhiteMagicAdjust, WhiteMagicAdjust};
    }
}

// The lower border pushes the upper one along; the upper one cannot pass below it.
void SettingMenu::_AdjustBorders(int set)
{
    const MasterSliders sliders = _Sliders(set);
    // Which slider moved does not matter: lower at 6 with upper at 4 ends with both at 6. The
    // comparison is strict, so a repeated call with equal values changes nothing more.
    if (sliders.Upper->Value() < sliders.Lower->Value())
        sliders.Upper->SetValue(sliders.Lower->Value());
    _SetupAdjustUi(set);
    _MoveTextNowAndLater();
}

// A slider places its handle late in the frame, after the handler that moved it.
void SettingMenu::_MoveTextNowAndLater()
{
    SetupMoveText();
    // Dropping the pending task first leaves one delayed move, however many slider events arrive
    // within a frame.
    StopTask(setting_menu_assist::MoveTextTask);
    StartTask(_MoveTextNextFrame(), setting_menu_assist::MoveTextTask);
}

engine::Task SettingMenu::_MoveTextNextFrame()
{
    co_await engine::NextFrame();
    SetupMoveText();
}

// Turns the two borders into the shares of the three bands and hides the label of an empty band.
// The three speed members are shared by all sets and hold the values of the set handled last.
void SettingMenu::_SetupAdjustUi(int set)
{
    using namespace setting_menu_assist;
    const MasterSliders sliders = _Sliders(set);
    const float lower = sliders.Lower->Value();
    const float upper = sliders.Upper->Value();
    firstSpeed = lower / BorderRange;
    // Works out to (upper - lower) / 10. With lower 3 and upper 7 the three bands are 0.3, 0.4 and
    // 0.3.
    secondSpeed = BorderRange - ((BorderRange - upper / BorderRange) + lower / BorderRange);
    thirdSpeed = upper / -BorderRange + 1.0f;
    minText.at(set)->Color = firstSpeed != 0.0f ? ShownBandColor : HiddenBandColor;
    middleText.at(set)->Color = secondSpeed != 0.0f ? ShownBandColor : HiddenBandColor;
    maxText.at(set)->Color = thirdSpeed != 0.0f ? ShownBandColor : HiddenBandColor;
}

// Each band's label sits in the middle of its band.
void SettingMenu::SetupMoveText()
{
    const auto between = [](const Ref<engine::Node>& label, const Ref<engine::Node>& from,
                            const Ref<engine::Node>& to) {
        const float z = label->LocalPosition().z;
        // Handles at x -100 and 40 put the label at -30. Height is fixed and depth is left as it
        // was.
        label->SetLocalPosition(
            {(from->LocalPosition().x + to->LocalPosition().x) * 0.5f, setting_menu_assist::BandLabelY, z});
    };
    // The number of minText labels sets the count, so the other label and handle lists need at
    // least as many entries.
    for (size_t set = 0; set < minText.size(); ++set)
    {
        between(minText.at(set)->GetNode(), sliderHandle.at(set), sliderHandleClear.at(set));
        between(middleText.at(set)->GetNode(), sliderHandle.at(set), sliderHandleMax.at(set));
        between(maxText.at(set)->GetNode(), sliderHandleMax.at(set), sliderHandleMaxClear.at(set));
    }
}

// Loads sets firstSet and firstSet + 1 without notifying the toggles, so the overlays are set here
// by hand. The angle overlay shows while the assist is off, the flick distance overlay while the
// maximum is chosen.
void SettingMenu::_ApplyPersistToMiddle(int firstSet)
{
    using namespace setting_menu_assist;
    for (const int set : {firstSet, firstSet + 1})
    {
        const Setting::FLICK_PARAM_MIDDLE& param = Record().FlickParamMiddle.at(set);
        ShowPair(AssistOnOff, 2 * set, param.AngleAssist);
        GrayOutBG.at(set)->SetActive(!param.AngleAssist);
        ShowPair(AssistAngleSpredOrNarrow, 2 * set, param.AngleAssistWide);
        if (IsSkillSet(set))
            ShowPair(WallAssistOnOff, set - 1, param.WallAssist);
        ShowPair(FlickMoveMaxOrVariable, 2 * set, param.FlickLevelMax);
        GrayOutBG.at(4 + set)->SetActive(param.FlickLevelMax);
        ShowPair(FlickSensitivityHighOrLaw, 2 * set, param.FlickSensitivityHigh);
    }
}

void SettingMenu::_ApplyPersistToMaster(int firstSet)
{
    using namespace setting_menu_assist;
    for (const int set : {firstSet, firstSet + 1})
    {
        // A copy, so that a write to the record while the sliders are being moved cannot alter the
        // values still to be loaded.
        const Setting::FLICK_PARAM_MASTER param = Record().FlickParamMaster.at(set);
        ShowPair(AssistOnOffManiac, 2 * set, param.AngleAssist);
        // Reads the toggle that ShowPair has just set, so it has to come after it.
        _GrayOutBG.at(2 * set)->SetActive(!AssistOnOffManiac.at(2 * set)->IsOn());
        if (IsSkillSet(set))
            ShowPair(WallAssistOnOffManiac, set - 1, param.WallAssist);
        ShowPair(FlickMoveManiac, 2 * set, param.FlickLevelMax);
        _GrayOutBG.at(2 * set + 1)->SetActive(FlickMoveManiac.at(2 * set)->IsOn());
        const MasterSliders sliders = _Sliders(set);
        SetShare(*sliders.Upper, param.FlickLevelAdjust2);
        SetShare(*sliders.Lower, param.FlickLevelAdjust1);
        SetShare(*sliders.Angle, param.AngleAssistRange);
        SetShare(*sliders.Stroke, param.FlickSensitivity);
    }
}

// Both modes' sets are written whichever mode is chosen; the threshold and the normal sets' wall assist stay.
void SettingMenu::_ApplyFlickUIToPersist()
{
    using namespace setting_menu_assist;
    auto& record = Record();
    for (int set = 0; set < SetCount; ++set)
    {
        // The first toggle of a pair is read as the value, matching what ShowPair displays.
        Setting::FLICK_PARAM_MIDDLE& middle = record.FlickParamMiddle.at(set);
        middle.AngleAssist = AssistOnOff.at(2 * set)->IsOn();
        middle.AngleAssistWide = AssistAngleSpredOrNarrow.at(2 * set)->IsOn();
        if (IsSkillSet(set))
            middle.WallAssist = WallAssistOnOff.at(set - 1)->IsOn();
        middle.FlickLevelMax = FlickMoveMaxOrVariable.at(2 * set)->IsOn();
        middle.FlickSensitivityHigh = FlickSensitivityHighOrLaw.at(2 * set)->IsOn();
    }
    for (int set = 0; set < SetCount; ++set)
    {
        Setting::FLICK_PARAM_MASTER& master = record.FlickParamMaster.at(set);
        const MasterSliders sliders = _Sliders(set);
        master.AngleAssist = AssistOnOffManiac.at(2 * set)->IsOn();
        master.AngleAssistRange = Share(*sliders.Angle);
        if (IsSkillSet(set))
            master.WallAssist = WallAssistOnOffManiac.at(set - 1)->IsOn();
        master.FlickLevelMax = FlickMoveManiac.at(2 * set)->IsOn();
        master.FlickSensitivity = Share(*sliders.Stroke);
        master.FlickLevelAdjust2 = Share(*sliders.Upper);
        master.FlickLevelAdjust1 = Share(*sliders.Lower);
    }
}

// The record is reset before the widgets are refreshed from it. In the other order they would keep
// the old values, and the next _ApplyFlickUIToPersist would write those back. _FlickCustomValue
// must be set by then, since it is dereferenced here.
void SettingMenu::OnAutomaticInitialization()
{
    setting_menu_sound::Decide();
    setting_menu_assist::Record().ResetGreenFlickParam(*_FlickCustomValue);
    ApplyPersistToUI_MiddleGreen();
}

void SettingMenu::OnWhiteTypeInitialization()
{
    setting_menu_sound::Decide();
    setting_menu_assist::Record().ResetWhiteFlickParam(*_FlickCustomValue);
    ApplyPersistToUI_MiddleWhite();
}

void SettingMenu::OnManiacInitialization()
{
    setting_menu_sound::Decide();
    setting_menu_assist::Record().ResetGreenMasterFlickParam(*_FlickCustomValue);
    ApplyPersistToUI_MasterGreen();
}

void SettingMenu::OnManiacWhiteInitialization()
{
    setting_menu_sound::Decide();
    setting_menu_assist::Record().ResetWhiteMasterFlickParam(*_FlickCustomValue);
    ApplyPersistToUI_MasterWhite();
}
