/*
 * Adds up frame time until the interval is reached, then lengthens or empties the label, whose own
 * text is the only record of how many dots are due.
 */
#include "ui/framework/widgets/GrowingDots.h"

#include "engine/scene/Time.h"
#include "engine/ui/Text.h"

void GrowingDots::Advance(engine::Text& label, float interval)
{
    constexpr size_t MaxDots = 3;
    _Timer += engine::Time::Delta();
    if (_Timer < interval)
        return;
    label.SetText(label.GetText().size() < MaxDots ? label.GetText() + "." : "");
    _Timer = 0.0f;
}
