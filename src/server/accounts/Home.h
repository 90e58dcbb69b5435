#pragma once

#include "net/api/records/AccountRecords.h"
#include "server/players/Player.h"

namespace server
{

// The account as the player sees it, with its count of presents still open.
PacketObjectDataPlayer AccountOf(const Player& player, engine::DateTime now);
// What the home screen shows of a player: account, characters, belongings and parties.
api::HomeReply HomeOf(const Player& player, engine::DateTime now);

} // namespace server
