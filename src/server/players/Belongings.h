#pragma once

#include "server/core/Call.h"

// Giving things to a player and taking payment. A payment that the player cannot make refuses the request.
namespace server
{

// An id that nothing else on this server has.
std::string NewId(Player& player, char kind);

PacketObjectDataCharacter& OwnedCharacter(Player& player, const std::string& id);
PacketObjectDataEquipment& OwnedEquipment(Player& player, const std::string& id);

// How much of it the player has; equipment counts piece by piece.
int64_t Holding(const Player& player, MATERIAL_TYPE type, int materialId);

void PayGold(Player& player, int64_t amount);
// Free coins go first.
void PayCoins(Player& player, int64_t amount);
void Pay(Player& player, const MasterMaterial& cost, int times = 1);
void Pay(Player& player, const SphereCost& cost);

void AddGold(Player& player, int64_t amount);
PacketObjectDataEquipment& AddEquipment(Player& player, int equipmentId, engine::DateTime now);
// Gives the id of the last equipment piece or character that the reward made, if any.
std::string Grant(Call& call, const Reward& reward);
void AddPresent(Player& player, const Reward& reward, const std::string& message, engine::DateTime now,
                engine::TimeSpan lifetime);

// Adds to a count that must not wrap round.
void AddUpTo(int& count, int64_t amount, int limit = std::numeric_limits<int>::max());

inline Reward RewardOf(const MasterMaterial& row)
{
    return {row.material_type, row.material_id, row.count};
}

} // namespace server
