#pragma once

#include "engine/ui/Ui.h"
#include "support/engine/EngineTest.h"

#include <functional>

namespace support
{
/// Lets a fixture read and touch the interface as a player does.
class Screen
{
protected:
    /// Waits for the button with that text or name to be in reach and still, and taps it.
    [[nodiscard]] static bool Press(const std::string& label);
    /// The same, for the first button in reach that `isIt` picks.
    [[nodiscard]] static bool Press(const std::function<bool(const engine::Ui::ReachableButton&)>& isIt);
    static void Tap(engine::Vec2 position);
    static bool Sees(const std::string& piece);
};
} // namespace support
