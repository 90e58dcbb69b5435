#pragma once

#include "server/core/Call.h"

// The players whom the caller can meet: real ones, and those that the server makes up so that nobody plays alone.
namespace server
{

std::optional<Player> FindOtherPlayer(Call& call, const std::string& playerId);
std::optional<Player> FindOtherPlayer(Call& call, int64_t shortId);
// Recently active players, then the made-up ones.
std::vector<std::string> PlayersAround(Call& call);

// The part of a player that others may see: who they are, their party, and the character that they lend.
PacketObjectDataSharedPlayer PublicView(const Player& player);

} // namespace server
