/*
 * Holds a slider and a text field at one whole number, whichever of them changes. Slider moves are
 * copied to the field, while typed text and the add buttons share _ApplyField, which parses,
 * clamps and writes both. The time variant runs the same steps and then refreshes its labels,
 * which ConvertTime reads from a slider found by node name, so the labels must come last.
 */
#include "debug/cheat/HomeCheatMenuSliderLinkage.h"

#include "engine/math/Scalar.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <charconv>

REFLECT(HomeCheatMenu, engine::Component);
REFLECT(HomeCheatMenuSliderLinkage, engine::Component, FIELDS(Slider, InputFieldText),
        METHODS(SyncSlider, SyncInputField, AddTimeButton));
REFLECT(HomeCheatMenuSliderLinkageTime, HomeCheatMenuSliderLinkage, FIELDS(TextYear, TextMonth, TextDay, TextHour));

namespace home_cheat_menu_slider_linkage
{
// Accepts only text that is a number from end to end and fits an int: "42" and "-5" pass, while
// "12a", "+5", " 5", an empty text and "99999999999" give nothing.
std::optional<int> ParseWhole(const std::string& text)
{
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end && !text.empty() ? std::optional(value) : std::nullopt;
}
} // namespace home_cheat_menu_slider_linkage

void HomeCheatMenuSliderLinkage::OnFirstFrame()
{
    _SliderValue = engine::ToInt(Slider->Value());
    // A field without a whole number counts as 0 here and its text is left alone.
    _InputFieldTextValue = home_cheat_menu_slider_linkage::ParseWhole(InputFieldText->GetText()).value_or(0);
}

void HomeCheatMenuSliderLinkage::SyncSlider()
{
    _SliderValue = _InputFieldTextValue = engine::ToInt(Slider->Value());
    InputFieldText->SetText(std::to_string(_SliderValue));
}

void HomeCheatMenuSliderLinkage::SyncInputField()
{
    // Adding zero still clamps the typed number and rewrites the field.
    _ApplyField(0);
}

void HomeCheatMenuSliderLinkage::AddTimeButton(int second)
{
    _ApplyField(second);
}

bool HomeCheatMenuSliderLinkage::_ApplyField(long long added)
{
    // Text that is no whole number changes nothing, so the developer can see what was wrong.
    const std::optional<int> typed = home_cheat_menu_slider_linkage::ParseWhole(InputFieldText->GetText());
    if (!typed)
        return false;
    const long long low = engine::ToInt(Slider->MinValue);
    const long long high = engine::ToInt(Slider->MaxValue);
    // The sum is a long long, so a typed 2147483647 plus 60 does not overflow before the clamp.
    // With limits 0 and 100, 90 plus 20 becomes 100. std::max keeps the upper bound from falling
    // below the lower one, which std::clamp requires.
    const int value = static_cast<int>(std::clamp(*typed + added, low, std::max(low, high)));
    InputFieldText->SetText(std::to_string(value));
    _SliderValue = _InputFieldTextValue = value;
    Slider->SetValue(static_cast<float>(value));
    return true;
}

void HomeCheatMenuSliderLinkageTime::OnFirstFrame()
{
    // Takes the place of the plain start: the stored values are not read from the controls here.
    _ConvertTime.emplace();
}

void HomeCheatMenuSliderLinkageTime::SyncSlider()
{
    HomeCheatMenuSliderLinkage::SyncSlider();
    _ShowParts();
}

void HomeCheatMenuSliderLinkageTime::SyncInputField()
{
    HomeCheatMenuSliderLinkage::SyncInputField();
    _ShowParts();
}

void HomeCheatMenuSliderLinkageTime::AddTimeButton(int second)
{
    HomeCheatMenuSliderLinkage::AddTimeButton(second);
    _ShowParts();
}

// Also runs after rejected text, when the labels simply repeat the slider's unchanged value.
void HomeCheatMenuSliderLinkageTime::_ShowParts()
{
    // A sync may come before OnFirstFrame, so the converter is made on demand.
    if (!_ConvertTime)
        _ConvertTime.emplace();
    _ConvertTime->CheatConvertSecond(*TextYear, *TextMonth, *TextDay, *TextHour);
}
