#pragma once

#include "app/GameSession.h"
#include "support/Screen.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace support
{
/// A Wednesday noon of game time for `GameTest::GameClock`, when the weekly events' fights are open: their weeks close
/// them at the end of Saturday and pay their rewards on Sunday.
inline constexpr const char* MidWeek = "2026-12-30 12:00:00";

/// The whole game on a fresh profile with its own server, for features that no menu leads to.
class GameTest : public testing::Test, protected Screen
{
protected:
    /// Ends at an idle title, with a player signed up and the master data loaded.
    void SetUp() override;
    void TearDown() override;

    [[nodiscard]] static bool Await(const std::function<bool()>& condition);

    /// Mounts the packed content and waits for the home's icons, which the banners and cards of most menus draw.
    static void LoadHomeIcons();

    /// For the game's own server; set before SetUp, such as "--debug-api" for a test that grants the player things.
    std::vector<std::string> ServerArguments;
    /// A moment of game time at which the game's clock and its server's stand still from before the sign-up, set
    /// before SetUp, for a test of something open only in a window of the week or the day (its server needs
    /// "--debug-api"); unset, both follow the system's clock.
    std::optional<std::string> GameClock;

private:
    std::filesystem::path _Profile;
    std::optional<GameSession> _Session;
};
} // namespace support
