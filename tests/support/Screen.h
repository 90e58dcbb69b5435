#pragma once

#include "support/engine/EngineTest.h"

namespace support
{
/// Lets a fixture read and touch the interface as a player does.
class Screen
{
protected:
    /// Waits for the button with that text or name to be in reach and still, and taps it.
    [[nodiscard]] static bool Press(const std::string& label);
    static void Tap(engine::Vec2 position);
    static bool Sees(const std::string& piece);
};
} // namespace support
