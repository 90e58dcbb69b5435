/*
 * Shapes the raid requests and their answers as plain structs whose own members start at zero,
 * false or empty. The answers nest: a world list holds worlds, each with the player's state inside
 * it, and a quest list holds quests grouped by world. Times are kept as the server's text and
 * become dates when an accessor is called, and the accessor also decides what an absent time
 * means.
 */
#pragma once

#include "net/api/records/BattleRecords.h"

namespace api
{

struct RaidId
{
    int raid_id = 0;
};

struct RaidPlayer
{
    std::string raid_fever_closed_at;
    int remain_seconds = 0; // Of the running fever.
    int64_t total_point = 0;
    int64_t point = 0;
    std::string raid_stamina_updated_at;
    int raid_stamina = 0;
    int raid_fever_point = 0;
    int raid_id = 0;
    int raid_stamina_remain_time = 0;
    bool is_reward_open = false;
    int raid_fever_count = 0;

    /// Not called yet: a raid screen that shows when its fever ends would read this.
    engine::DateTime RaidFeverClosedAt() const { return TimeOrEarliest(raid_fever_closed_at); }
    engine::DateTime RaidStaminaUpdatedAt() const { return TimeOrEarliest(raid_stamina_updated_at); }
};

struct RaidWorld
{
    int id = 0;
    std::string quest_closed_at;
    std::string reward_closed_at;
    RaidPlayer raid_player;

    // Without a readable time this is the latest date, so a comparison with the present finds the
    // quests still open.
    engine::DateTime RaidQuestClosedAt() const { return TimeOrLatest(quest_closed_at); }
    // The fallback is the opposite one: without a time the reward period counts as over. If both
    // texts are "None", the quests read as open and the rewards as closed.
    engine::DateTime RaidRewardClosedAt() const { return TimeOrEarliest(reward_closed_at); }
};

struct RaidWorldListReply
{
    std::vector<RaidWorld> worlds;
};

struct RaidQuestEntry
{
    int id = 0;
    int bonus_order_id = 0;
};

struct RaidQuest
{
    int world_id = 0;
    std::vector<RaidQuestEntry> quests;
};

struct RaidListReply
{
    std::vector<RaidQuest> raid_quests;
};

struct RaidOpenListReply
{
    std::vector<int> raid_ids;
};

struct RaidFinishSend : QuestFinishSend
{
    bool is_clear_bonus_order = false;
    int one_shot_kill_stage = 0;
    int surviving_character_count = 0;
    int use_mana_count = 0;
    int remains_hp_count = 0;
};

struct RaidFinishReply : QuestFinishReply
{
    int raid_point = 0;
    int bonus_order_raid_point = 0;
    int bonus_character_raid_point = 0;
    int one_shot_kill_stage_point = 0;
    int surviving_character_point = 0;
    int use_mana_point = 0;
    int remains_hp_point = 0;
};

struct RaidRewardReceiveSend
{
    int raid_id = 0;
    std::vector<int> reward_ids;
};

} // namespace api
