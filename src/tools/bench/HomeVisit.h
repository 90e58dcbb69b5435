#pragma once

#include "app/GameSession.h"
#include "support/Screen.h"

#include <filesystem>
#include <optional>

namespace bench
{
/// The real game on a fresh profile and its own server, taken by touch from the logos to an idle home screen.
class HomeVisit : protected support::Screen
{
public:
    HomeVisit();
    ~HomeVisit();

    /// False, with the reason in `Problem`, when the home screen does not come up.
    bool Reach();

    std::string Problem;

private:
    bool Fail(const std::string& problem);

    std::filesystem::path _Profile;
    std::optional<GameSession> _Session;
};
} // namespace bench
