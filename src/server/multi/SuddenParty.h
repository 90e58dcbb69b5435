#pragma once

#include "server/core/Call.h"

// Sudden multiplayer: the one quest that an invitation's room plays, also with players who have never played. Every
// member fights it with the same lent party, which is made afresh for each player and never kept.
namespace server
{

constexpr int SuddenMultiQuestId = 119;

// The player as the sudden quest shows them: their own account, with the lent party in place of their characters.
Player SuddenPartyOf(const Call& call, const Player& owner);
// The sudden battles that will still pay the player a host's bonus.
int RemainingSuddenHostBonuses(const Call& call, const Player& player);

} // namespace server
