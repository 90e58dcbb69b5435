#pragma once

#include <string>

namespace bench
{
/// Runs this program as the game instead, which prints a line and ends once its first logo is on the screen.
inline constexpr const char* FirstLogoOption = "--until-first-logo";

/// Plays the game from its start to the first logo, on this profile.
int RunUntilFirstLogo(const std::string& profile);
} // namespace bench
