/*
 * Writes the time left until a moment of the game clock, worked out afresh from that clock in each
 * frame, so no error can build up. In RestTimeText, setting a target arms the update, a table of
 * units turns the remaining span into text, and a separate step picks the colour. TimeUpdate is a
 * simpler form that needs no arming and also switches nodes on and off.
 */
#include "ui/framework/widgets/RestTimeText.h"

#include "app/GameDateTimeSystem.h"
#include "engine/platform/TextFormat.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

REFLECT_ENUM(RestTimeText::TimeShowType, LONG, SHORT);
REFLECT(RestTimeText, engine::Component,
        FIELDS(Prefix, ShowType, Day, Hour, Minute, Second, MaxDayCount, MaxHourCount, MaxMinuteCount, MaxSecondCount,
               CautionColorEnabled, CautionColorSecond, CautionColor, HideOverflow, HideMinus, BlinkAtCaution,
               BlinkInterval));
REFLECT(TimeUpdate, engine::Component, FIELDS(TimeString), OPTIONAL_FIELDS(_LockImage));

namespace rest_time_text
{
constexpr double OverflowDays = 1000.0;
constexpr float MinBlinkInterval = 0.1f;
constexpr float MaxBlinkInterval = 30.0f;
constexpr int SecondsPerMinute = 60;

/// One unit of the remaining time, with the next smaller one that the long form adds.
struct Unit
{
    bool IsEnabled;
    /// The remaining time in this unit, and the least of it that is shown in this unit.
    double Total;
    double Least;
    int Max;
    int Remainder;
    int MaxRemainder;
    const char* LongFormat;
    const char* ShortFormat;
};
} // namespace rest_time_text

void RestTimeText::SetTargetTime(engine::DateTime datetime)
{
    // The target may arrive before the first frame. Setup blanks the text and notes the default
    // colour, so it has to run before any countdown is drawn.
    _Setup();
    _Datetime = datetime;
    _IsActive = true;
}

void RestTimeText::Clear()
{
    _Setup();
    _IsActive = false;
    if (!_Text)
        return;
    _Text->SetText("");
    _Text->Color = _DefaultColor;
}

bool RestTimeText::IsCountFinished() const
{
    return _Datetime <= GameDateTimeSystem::Now();
}

void RestTimeText::OnFrame()
{
    if (!_IsActive || !_Text)
        return;
    const engine::TimeSpan rest = _Datetime - GameDateTimeSystem::Now();
    const std::string text = _Describe(rest);
    if (CautionColorEnabled)
        _Text->Color = _ColorFor(rest);
    _Text->SetText(text.empty() ? text : Prefix + text);
}

void RestTimeText::_Setup()
{
    // A second run could take the caution colour for the default one.
    if (_IsSetup)
        return;
    _IsSetup = true;
    _Text = GetComponent<engine::Text>();
    if (!_Text)
        return;
    _Text->SetText("");
    _DefaultColor = _Text->Color;
}

std::string RestTimeText::_Describe(engine::TimeSpan rest) const
{
    using namespace rest_time_text;
    const bool hasPassed = rest.Ticks < 0;
    const bool overflows = rest.TotalDays() > OverflowDays;
    if ((hasPassed && HideMinus) || (overflows && HideOverflow))
        return "";

    // The order is from largest to smallest, because the loop takes the first enabled unit that
    // holds enough. With 90 minutes left, the day total is about 0.06, below its least of 1, and
    // the hour total is 1.5, so the long form shows 1 hour 30 minutes and the short form 2 hours.
    const Unit units[] = {
        {Day, rest.TotalDays(), 1.0, MaxDayCount, rest.Hours(), MaxHourCount, "{0}日{1}時間", "{0}日"},
        {Hour, rest.TotalHours(), 1.0, MaxHourCount, rest.Minutes(), MaxMinuteCount, "{0}時間{1}分", "{0}時間"},
        {Minute, rest.TotalMinutes(), 1.0, MaxMinuteCount, rest.Seconds(), MaxSecondCount, "{0}分{1}秒", "{0}分"},
        {Second, rest.TotalSeconds(), 0.0, MaxSecondCount, 0, 0, "{0}秒", "{0}秒"},
    };
    const bool isLong = ShowType == TimeShowType::LONG;
    std::string zeroText;
    for (const Unit& unit : units)
    {
        if (!unit.IsEnabled)
            continue;
        const char* format = isLong ? unit.LongFormat : unit.ShortFormat;
        // Reached only if overflow is not hidden: the largest enabled unit then shows its maximum,
        // 999 days by default.
        if (overflows)
            return engine::FormatText(format, unit.Max, unit.MaxRemainder);
        if (unit.Total >= unit.Least)
        {
            // The short form counts the begun unit, so 30.5 seconds read as 31. The cap keeps 59.5
            // seconds at 59 instead of 60.
            const int count = engine::ToInt(unit.Total) + (isLong ? 0 : 1);
            return engine::FormatText(format, std::min(count, unit.Max), std::min(unit.Remainder, unit.MaxRemainder));
        }
        // Each unit that is too small overwrites this, so the smallest enabled one supplies the
        // zero.
        zeroText = engine::FormatText(format, 0, 0);
    }
    // Time that is still left but too short for the enabled units gives no text; only a passed
    // moment reads as zero.
    return hasPassed ? zeroText : "";
}

engine::Color RestTimeText::_ColorFor(engine::TimeSpan rest) const
{
    using namespace rest_time_text;
    // More than a day ahead, the default colour holds even if CautionColorSecond is longer than a
    // day.
    if (rest.TotalDays() > 1.0 || rest.TotalSeconds() > CautionColorSecond)
        return _DefaultColor;
    if (!BlinkAtCaution)
        return CautionColor;
    // The lower bound also keeps an interval of 0 from becoming a division by zero below.
    const float period = engine::Clamp(BlinkInterval, MinBlinkInterval, MaxBlinkInterval);
    return engine::Lerp(_DefaultColor, CautionColor, std::sin(2.0f * engine::Pi * engine::Time::Now() / period));
}

void TimeUpdate::OnFrame()
{
    using rest_time_text::SecondsPerMinute;
    const int seconds = engine::ToInt((Time - GameDateTimeSystem::Now()).TotalSeconds());
    if (seconds < 0 && _LockImage)
        _LockImage->SetActive(true);
    TimeString->GetNode()->SetActive(seconds >= 0);
    // Minutes include the begun one, so 90 seconds read as 2, while 59 seconds use the other form.
    if (seconds >= SecondsPerMinute)
        TimeString->SetText(engine::Format("{0}分", seconds / SecondsPerMinute + 1));
    else if (seconds >= 0)
        TimeString->SetText(engine::Format("{0}秒", seconds));
}
