#pragma once

#include "net/api/records/SharedRecords.h"

namespace api
{

// The body of a request or an answer that carries no data.
struct Empty
{
};

// What the server answers instead of the receive record when it refuses a request.
struct ErrorEnvelope
{
    bool is_error = false;
    std::string code;
    std::string reason;
};

struct QuestId
{
    int quest_id = 0;
};

struct WorldIds
{
    std::vector<int> world_ids;
};

struct CharacterId
{
    std::string character_player_character_id;
};

struct CountReply
{
    int count = 0;
};

struct RemainSecondsReply
{
    int remain_seconds = 0;
};

struct StaminaReply
{
    int from_stamina = 0;
    int to_stamina = 0;
};

struct NewRewardIdsReply
{
    std::vector<int> new_reward_ids;
};

// The point rewards of an event, by how far the player has come with each.
struct PointRewardListReply
{
    std::vector<PacketObjectDataEventPointReward> received_rewards;
    std::vector<PacketObjectDataEventPointReward> unreceived_rewards;
    std::vector<int> master_reward_ids; // Not reached yet.
};

struct RewardData
{
    std::string id;
    int reward_id = 0;
};

struct PointRewardReceiveReply
{
    std::vector<RewardData> received_rewards;
};

} // namespace api
