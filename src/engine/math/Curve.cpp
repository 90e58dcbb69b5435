/*
 * Builds curves of two keys and evaluates curves of any number, joining neighbouring keys by a
 * cubic that meets both values and both slopes.
 */
#include "engine/math/Curve.h"

#include "engine/object/Reflect.h"

#include <algorithm>

REFLECT(engine::Curve::Key, void, FIELDS(Time, Value, InSlope, OutSlope));
REFLECT(engine::Curve, void, FIELDS(Keys));

namespace engine
{
Curve Curve::Linear(float startTime, float startValue, float endTime, float endValue)
{
    // Keys at the same time would divide by zero, so they get a level slope.
    const float slope = endTime == startTime ? 0 : (endValue - startValue) / (endTime - startTime);
    return {{{startTime, startValue, slope, slope}, {endTime, endValue, slope, slope}}};
}

Curve Curve::EaseInOut(float startTime, float startValue, float endTime, float endValue)
{
    // The slopes stay 0, so the curve leaves and arrives level: from 0 to 1, a quarter of the way
    // gives 0.156.
    return {{{startTime, startValue}, {endTime, endValue}}};
}

float Curve::Evaluate(float time) const
{
    if (Keys.empty())
        return 0;
    // Finds the first key later than `time`. A key exactly at `time` therefore becomes `from`, and
    // `span` below is above zero even when keys share a time.
    const auto next = std::ranges::upper_bound(Keys, time, {}, &Key::Time);
    if (next == Keys.begin())
        return next->Value;
    const Key& from = *(next - 1);
    if (next == Keys.end())
        return from.Value;

    const float span = next->Time - from.Time;
    const float t = (time - from.Time) / span;
    const float rest = 1 - t;
    // Slopes are per unit of time while `t` runs from 0 to 1, hence the factor `span`.
    return rest * rest * ((1 + 2 * t) * from.Value + t * span * from.OutSlope) +
           t * t * ((3 - 2 * t) * next->Value - rest * span * next->InSlope);
}
} // namespace engine
