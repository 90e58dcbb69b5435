#pragma once

#include "core/Core.h"
#include "debug/cheat/ConvertTime.h"

namespace engine
{
class InputField;
class Slider;
class Text;
} // namespace engine

/// The root of the developer's cheat screen at home.
class HomeCheatMenu : public engine::Component
{
};

/// A slider and a whole-number field kept in step, with buttons that add seconds to the value.
class HomeCheatMenuSliderLinkage : public engine::Component
{
public:
    Ref<engine::Slider> Slider;
    Ref<engine::InputField> InputFieldText;

    virtual void SyncSlider();
    virtual void SyncInputField();
    virtual void AddTimeButton(int second);

protected:
    void OnFirstFrame() override;
    /// Takes the field's number plus `added`, clamped to the slider's whole limits; false when it is no number.
    bool _ApplyField(long long added);

    int _SliderValue = 0;
    int _InputFieldTextValue = 0;
};

/// The same, showing the slider's seconds as years, months, days and hours too.
class HomeCheatMenuSliderLinkageTime : public HomeCheatMenuSliderLinkage
{
public:
    Ref<engine::Text> TextYear;
    Ref<engine::Text> TextMonth;
    Ref<engine::Text> TextDay;
    Ref<engine::Text> TextHour;

    void SyncSlider() override;
    void SyncInputField() override;
    void AddTimeButton(int second) override;

protected:
    void OnFirstFrame() override;

private:
    void _ShowParts();

    std::optional<ConvertTime> _ConvertTime;
};
