/*
 * Splits the value of a slider, found by node name, into whole years, months, days and hours for
 * four labels.
 */
#include "debug/cheat/ConvertTime.h"

#include "core/Core.h"
#include "engine/math/Scalar.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace convert_time
{
// Gives the quotient and leaves the remainder in `second`: 90000 by 86400 gives 1 and leaves 3600.
// `unit` must not be zero.
int Take(int& second, int unit)
{
    const int whole = second / unit;
    second %= unit;
    return whole;
}
} // namespace convert_time

int ConvertTime::SecondToYear(int& second)
{
    return convert_time::Take(second, YEAR_SECOND);
}
int ConvertTime::SecondToMonth(int& second)
{
    return convert_time::Take(second, MONTH_SECOND);
}
int ConvertTime::SecondToDay(int& second)
{
    return convert_time::Take(second, DAY_SECOND);
}
int ConvertTime::SecondToHour(int& second)
{
    return convert_time::Take(second, HOUR_SECOND);
}

void ConvertTime::CheatConvertSecond(engine::Text& textYear, engine::Text& textMonth, engine::Text& textDay,
                                     engine::Text& textHour) const
{
    const Ref<engine::Node> holder = engine::Scenes::FindNode(CheatSliderPresentTime);
    const Ref<engine::Slider> slider = holder ? holder->GetComponent<engine::Slider>() : nullptr;
    if (!slider)
        return;
    // Each call shrinks `second` for the next, so the largest unit goes first. 34218000 shows 1,
    // 1, 1, 1, and what is left under an hour is dropped. Months can reach 12, since 364 days
    // split into 12 months and 4 days.
    int second = engine::ToInt(slider->Value());
    textYear.SetText(std::to_string(SecondToYear(second)));
    textMonth.SetText(std::to_string(SecondToMonth(second)));
    textDay.SetText(std::to_string(SecondToDay(second)));
    textHour.SetText(std::to_string(SecondToHour(second)));
}
