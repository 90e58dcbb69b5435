#pragma once

#include "server/players/Player.h"

namespace server
{

// Dungeon stamina returns by itself up to this, and a refill adds as much again.
inline constexpr int FullStamina = 3;

// Brings the stamina and its count-down up to this moment.
void RegainStamina(Player& player, int64_t now);
void SpendStamina(Player& player, int cost, int64_t now);
// Charges premium currency for it.
void RefillStamina(Player& player, int64_t now);

} // namespace server
