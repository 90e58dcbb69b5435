#pragma once

/// The version of the game, as the title shows it and the server is told.
inline constexpr const char* GameVersion = "2.0.2";
