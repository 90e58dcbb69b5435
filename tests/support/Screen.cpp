/*
 * Works the interface through the engine's pointer input and visible texts, running frames until a
 * button can be tapped and again after the tap.
 */
#include "support/Screen.h"

#include "engine/input/Input.h"
#include "engine/platform/Strings.h"
#include "engine/ui/Ui.h"

namespace support
{
bool Screen::Press(const std::string& label)
{
    return Press(
        [&label](const engine::Ui::ReachableButton& button) { return button.Text == label || button.Name == label; });
}

bool Screen::Press(const std::function<bool(const engine::Ui::ReachableButton&)>& isIt)
{
    constexpr int PatienceFrames = 3600;
    constexpr float StillDistance = 1.0f;
    std::optional<engine::Vec2> lastSeen;
    const auto press = [&] {
        for (const engine::Ui::ReachableButton& button : engine::Ui::ReachableButtons())
        {
            if (!isIt(button))
                continue;
            // Swaps in the present position and compares it with the one from the previous look.
            // The first sight therefore never taps: a button seen at x 100, then 140, then 140 is
            // tapped at the third look.
            const std::optional<engine::Vec2> before = std::exchange(lastSeen, button.Position);
            if (!before || (*before - button.Position).Length() > StillDistance)
                return false;
            Tap(button.Position);
            return true;
        }
        return false;
    };
    return RunUntil(press, PatienceFrames);
}

void Screen::Tap(engine::Vec2 position)
{
    engine::Input::PressPointer(position);
    engine::Input::ReleasePointer(position);
    // Gives the interface frames in which to handle the tap before the caller looks again.
    RunFrames(3);
}

bool Screen::Sees(const std::string& piece)
{
    return std::ranges::any_of(engine::Ui::VisibleTexts(),
                               [&](const std::string& text) { return engine::Contains(text, piece); });
}
} // namespace support
