#pragma once

#include <string>

namespace engine
{
class Text;
}

/// Splits a count of seconds into years of 365 days, months of 30 days, days and hours, for the cheat screen's clock.
class ConvertTime
{
public:
    /// The scene object whose slider the time labels show.
    std::string CheatSliderPresentTime = "ChangePresentTimeSlider";

    static constexpr int YEAR_SECOND = 31536000;
    static constexpr int MONTH_SECOND = 2592000;
    static constexpr int DAY_SECOND = 86400;
    static constexpr int HOUR_SECOND = 3600;

    /// Fills the four labels from the named slider; without such a slider they keep their texts.
    void CheatConvertSecond(engine::Text& textYear, engine::Text& textMonth, engine::Text& textDay,
                            engine::Text& textHour) const;

    /// Each gives the whole units in `second` and leaves the remainder there; in this order they split it.
    static int SecondToYear(int& second);
    static int SecondToMonth(int& second);
    static int SecondToDay(int& second);
    static int SecondToHour(int& second);
};
