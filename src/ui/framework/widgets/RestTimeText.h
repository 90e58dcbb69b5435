#pragma once

#include "core/Core.h"
#include "engine/platform/DateTime.h"
#include "engine/ui/WidgetsFwd.h"

#include <string>

/// Counts its node's text down to a moment of the game clock.
class RestTimeText : public engine::Component
{
public:
    enum class TimeShowType
    {
        /// Two units, in whole values.
        LONG,
        /// One unit, counting the begun one too.
        SHORT,
    };

    std::string Prefix = "あと";
    TimeShowType ShowType = TimeShowType::LONG;
    bool Day = true;
    bool Hour = true;
    bool Minute = true;
    bool Second = true;
    int MaxDayCount = 999;
    int MaxHourCount = 23;
    int MaxMinuteCount = 59;
    int MaxSecondCount = 59;
    bool CautionColorEnabled = false;
    int CautionColorSecond = 0;
    engine::Color CautionColor = engine::Color::Clear;
    /// Show nothing while more than 1000 days remain, and once the moment has passed.
    bool HideOverflow = true;
    bool HideMinus = true;
    bool BlinkAtCaution = false;
    float BlinkInterval = 1.0f;

    void SetTargetTime(engine::DateTime datetime);
    void Clear();
    bool IsCountFinished() const;

protected:
    void OnFirstFrame() override { _Setup(); }
    void OnFrame() override;

private:
    void _Setup();
    std::string _Describe(engine::TimeSpan rest) const;
    engine::Color _ColorFor(engine::TimeSpan rest) const;

    bool _IsSetup = false;
    bool _IsActive = false;
    Ref<engine::Text> _Text;
    engine::DateTime _Datetime;
    engine::Color _DefaultColor;
};

/// Shows the minutes or seconds to a moment, and a lock in their place once it has passed.
class TimeUpdate : public engine::Component
{
    REFLECTED;

public:
    Ref<engine::Text> TimeString;
    engine::DateTime Time;

    /// Not called yet: a countdown that shows the time left to a date would be set with this.
    void SetUp(engine::DateTime time) { Time = time; }

protected:
    void OnFrame() override;

private:
    Ref<engine::Node> _LockImage;
};
