/*
 * Files a touch under interface or game once, on construction; later updates replace its data but
 * keep that choice.
 */
#include "core/touch/TouchInfo.h"

#include "engine/ui/Ui.h"

namespace SorvaneLibrary
{

TouchInfo::TouchInfo(const Internal::Touch& touch)
{
    UpdateTouch(touch);
    if (!engine::Ui::Raycast(touch.Position).empty())
        TargetType = TouchTargetType::UI;
}

void TouchInfo::UpdateTouch(const Internal::Touch& touch)
{
    _Touch = touch;
    IsUpdated = true;
}

} // namespace SorvaneLibrary
