#pragma once

#include "app/GameSession.h"
#include "support/Screen.h"

#include <filesystem>
#include <optional>

namespace bench
{
/// How many characters and pieces of equipment a long-time player holds: what the list benchmarks measure with.
struct LargeBox
{
    int Characters = 1000;
    int Equipments = 3000;
};

/// The real game on a fresh profile and its own server, taken by touch from the logos to an idle home screen.
class HomeVisit : protected support::Screen
{
public:
    /// With a box, the server fills the new player's box, and the game is started again to read it. The server's
    /// debug routes are open with a box, or when asked for.
    explicit HomeVisit(std::optional<LargeBox> box = std::nullopt, bool withDebugRoutes = false);
    ~HomeVisit();

    /// False, with the reason in `Problem`, when the home screen does not come up.
    bool Reach();

    using Screen::Press;
    using Screen::Sees;
    using Screen::Tap;

    std::string Problem;

protected:
    /// Always false, with the problem and the scene in `Problem`.
    bool Fail(const std::string& problem);
    /// Asks the game's own server, as the signed-in player; false, with the reason in `Problem`, on a refusal.
    bool Post(const std::string& path, const std::string& body);
    /// Where the reachable button with that text or name is.
    static std::optional<engine::Vec2> FindButton(const std::string& label);
    /// Closes whatever greets the player until the home screen has stood idle for a while.
    bool Settle();

private:
    bool ReachOnce();

    std::filesystem::path _Profile;
    std::optional<LargeBox> _Box;
    bool _WithDebugRoutes;
    std::optional<GameSession> _Session;
};
} // namespace bench
