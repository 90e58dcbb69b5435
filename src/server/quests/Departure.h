#pragma once

#include "server/core/Call.h"

namespace server
{

// The player's own characters that go into a quest, by position, once a borrowed character has taken somebody's place.
// Refuses a party that is empty, a helper who is not lent, and a member whom the restriction keeps out.
std::vector<std::string> MusterParty(Call& call, const api::QuestStartSend& send, int restrictionId);

} // namespace server
