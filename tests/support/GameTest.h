#pragma once

#include "app/GameSession.h"
#include "support/engine/EngineTest.h"

#include <filesystem>

namespace support
{
/// The whole game on a fresh profile with its own server, for features that no menu leads to.
class GameTest : public testing::Test
{
protected:
    /// Ends at an idle title, with a player signed up and the master data loaded.
    void SetUp() override;
    void TearDown() override;

    [[nodiscard]] static bool Await(const std::function<bool()>& condition);
    /// Waits for the button with that text or name to be in reach, and taps it.
    [[nodiscard]] static bool Press(const std::string& label);
    static void Tap(engine::Vec2 position);
    static bool Sees(const std::string& piece);

private:
    std::filesystem::path _Profile;
    std::optional<GameSession> _Session;
};
} // namespace support
