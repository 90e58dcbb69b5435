#pragma once

#include "server/core/Call.h"

// Making players and their characters, and levelling both.
namespace server
{

inline constexpr engine::TimeSpan PresentLifetime(30 * engine::TimeSpan::TicksPerDay);

// A player who has only these characters, the first four as their party.
Player MakePlayer(const Call& call, const std::string& id, int64_t shortId, const std::string& name,
                  const std::vector<Member>& members);
PacketObjectDataCharacter& AddCharacter(const Call& call, Player& player, const Member& member);

const MasterDataCharacterRow& FormOf(const PacketObjectDataCharacter& character);
// Experience stops at the form's level cap.
void AddCharacterExp(const ServerTables& tables, PacketObjectDataCharacter& character, int exp);
void SetCharacterLevel(const ServerTables& tables, PacketObjectDataCharacter& character, int level);
void RaiseStatus(PacketObjectDataStatus& status, int amount);
void AddRankExp(Player& player, int exp);

// The character as it goes over the wire, with the equipment that it wears.
PacketObjectDataCharacter Describe(const Player& player, const PacketObjectDataCharacter& character);

} // namespace server
