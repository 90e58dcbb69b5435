/*
 * Holds the records of the defence raid: its worlds, quests, bosses, rewards and boxes. Starting
 * and finishing come in a quest form and a boss form. The boss requests extend the quest requests,
 * while both finish replies extend QuestFinishReply directly. Losing to a boss has a small request
 * and reply outside that chain. Closing times are kept as text and become a DateTime only when
 * ClosedAt or RewardClosedAt is called.
 */
#pragma once

#include "net/api/records/BattleRecords.h"

namespace api
{

struct DefenceRaidId
{
    int defence_raid_id = 0;
};

struct DefenceRaidPlayer
{
    int defence_raid_id = 0;
    // Held in 64 bits, unlike the int points in the battle replies, so copying it into an int
    // could lose its high part.
    int64_t now_point = 0;
    int defence_raid_stamina = 0;
    int defence_raid_stamina_remain_time = 0;
    bool is_reward_open = false;
};

struct DefenceRaidWorld
{
    int id = 0;
    std::string quest_closed_at;
    std::string reward_closed_at;
    int total_beat_count = 0;
    int defence_raid_level = 0;
    DefenceRaidPlayer defence_raid_player;

    // Works the time out from the text at each call, so a changed text takes effect at once.
    // RewardClosedAt uses a different helper, so the two must not be merged into one conversion.
    engine::DateTime ClosedAt() const { return TimeOrLatest(quest_closed_at); }
    engine::DateTime RewardClosedAt() const { return TimeOrEarliest(reward_closed_at); }
};

struct DefenceRaidWorldListReply
{
    std::vector<DefenceRaidWorld> worlds;
};

struct DefenceRaidOpenListReply
{
    std::vector<int> defence_raid_ids;
};

struct DefenceRaidQuestListSend
{
    int defence_raid_id = 0;
    int world_id = 0;
};

struct DefenceRaidQuestListReply
{
    std::vector<int> quest_ids;
    std::vector<PacketObjectDataDefenceRaidBoss> defence_raid_bosses;
};

struct DefenceRaidQuestStartSend
{
    int quest_id = 0;
    int party_number = 0;
};

// Goes out without with_player_id.
struct DefenceRaidQuestFinishSend : QuestFinishSend
{
};

struct DefenceRaidQuestFinishReply : QuestFinishReply
{
    int base_point = 0;
    int character_bonus_point = 0;
    bool is_emergence = false; // A boss appeared.
};

struct DefenceRaidBossId
{
    int defence_raid_id = 0;
    int defence_raid_boss_id = 0;
};

struct DefenceRaidFighter
{
    int id = 0;
    std::string player_name;
    int attack_count = 0;
    int damage_of_me = 0;
    std::vector<PacketObjectDataCharacter> characters;
};

struct DefenceRaidBossEntryListReply
{
    std::vector<DefenceRaidFighter> player_list;
};

// A boss is started as a quest too, with the inherited quest_id and party_number. The three item
// flags stay false unless the caller sets them.
struct DefenceRaidBossStartSend : DefenceRaidQuestStartSend
{
    int defence_raid_boss_id = 0;
    bool use_attack_item = false;
    bool use_defence_item = false;
    bool use_mana_item = false;
};

struct DefenceRaidBossFinishSend : DefenceRaidQuestFinishSend
{
    int alive_number = 0;
    int damage = 0;
};

// Repeats three members of DefenceRaidQuestFinishReply instead of deriving from it, so a change to
// them in one record does not reach the other.
struct DefenceRaidBossFinishReply : QuestFinishReply
{
    int rescue_point = 0;
    int base_point = 0;
    int alive_point = 0;
    int character_bonus_point = 0;
    int damage = 0;
    bool is_emergence = false;
};

// A lost fight sends just the quest and the damage, without the figures that a finish gives, such
// as max_hit and add_gold.
struct DefenceRaidBossLoseSend
{
    int quest_id = 0;
    int damage = 0;
};

struct DefenceRaidBossLoseReply
{
    int rescue_point = 0;
    int damage = 0;
};

struct DefenceRaidBossListReply
{
    std::vector<PacketObjectDataDefenceRaidBoss> defence_raid_bosses;
};

struct DefenceRaidBossRewardReceiveSend
{
    int defence_raid_id = 0;
    std::vector<int> defence_raid_boss_ids;
};

struct DefenceRaidRewardReceiveSend
{
    int defence_raid_id = 0;
    std::vector<int> reward_ids;
};

struct BoxId
{
    int box_id = 0;
};

struct BoxListReply
{
    bool can_reset = false;
    std::vector<PacketObjectDataDefenceRaidBoxReward> now_list;
};

struct BoxExecuteSend
{
    int box_id = 0;
    int time = 0; // The number of draws.
};

struct BoxResult
{
    int material_type = 0;
    int material_id = 0;
    int count = 0;
    bool is_featured = false;

    // The cast checks nothing: a number that matches no enumerator is not turned into a fallback,
    // so callers that switch on the type have to allow for it.
    MATERIAL_TYPE MaterialType() const { return static_cast<MATERIAL_TYPE>(material_type); }
};

struct BoxExecuteReply
{
    std::vector<BoxResult> rewards;
};

struct DefenceRaidStaminaRecoverySend
{
    int defence_raid_id = 0;
    bool use_item = false;
};

} // namespace api
