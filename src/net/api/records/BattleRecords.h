#pragma once

#include "net/api/records/CommonRecords.h"
#include "net/api/records/RequiredMembers.h"

namespace api
{

// The support fields stay empty when no support player was chosen.
struct QuestStartSend
{
    int quest_id = 0;
    int party_number = 0;
    std::string with_player_id;
    std::string out_character_player_character_id;
    std::string add_character_player_character_id;
};

// Where a unit stands and when it acts.
struct position
{
    int AngleY = 0;
    int PosX = 0;
    int PosZ = 0;
    int position_id = 0; // How the finish report names this unit.
    int initial_wait_time = 0;
    int reset_wait_time = 0;
    std::string unit_type;
    int unit_appear_type = 0;
};

struct orb
{
    int count = 0;
    int material_id = 0;
};

struct reward
{
    int material_id = 0;
    int material_type = 0;
};

struct treasure
{
    int treasure_type = 0; // A TREASURE_TYPE.
};

struct enemy
{
    int base_gold = 0;
    int hp = 0;
    int id = 0;
    std::string model_id;
};

struct enemy_reward
{
    api::orb orb;
    api::reward reward;
    api::treasure treasure;
};

struct enemy_info
{
    api::enemy enemy;
    enemy_reward enemy_rewards;
    bool is_boss = false;
    api::position position;
};

struct character_info
{
    api::position position;
};

struct om
{
    int id = 0;
    int base_gold = 0;
    std::string model_id;
};

struct om_reward
{
    api::orb orb;
    api::treasure treasure;
};

struct om_info
{
    api::om om;
    api::position position;
    om_reward om_rewards;
};

struct quest_stage
{
    std::string bg_set_id;
    std::string bgm_id;
    bool fruit_flag = false;
    int id = 0;
    int stage_number = 0;
    int battle_type = 0;
    int clear_turn = 0;

    BATTLE_TYPE BattleType() const { return static_cast<BATTLE_TYPE>(battle_type); }
};

struct stage_info
{
    std::vector<enemy_info> enemy_list;
    std::vector<character_info> character_list;
    std::vector<om_info> om_list;
    api::quest_stage quest_stage;
};

struct quest
{
    int base_gold = 0;
    int quest_id = 0;
};

// Everything that a battle is set up from. Event kinds extend it, and the battle sees them all through this base.
struct QuestStartReply
{
    // Which quest, what it pays, and for each stage which it is, where and how every unit stands, fights and what it
    // drops, and whether the stage grows fruit, which in a shared battle each turn's master decides from its own
    // answer.
    static const required_members::Places& RequiredMembers();

    bool use_attack_item = false;
    bool use_defence_item = false;
    bool use_mana_item = false;
    api::quest quest;
    std::vector<stage_info> stage_infos;

    virtual ~QuestStartReply() = default;
};

// The start of a raid quest.
struct FeverStartReply : QuestStartReply
{
    // A fever keeps every hero's mana full, and the bonus order is what the battle is set to reach.
    static const required_members::Places& RequiredMembers();

    bool is_fever = false;
    int raid_bonus_order_id = 0;
};

struct MultiStartSend
{
    int quest_id = 0;
    std::string character_player_character_id1;
    std::string character_player_character_id2;
    std::string character_player_character_id3;
    std::string character_player_character_id4;
    bool is_create_room = false;
    std::string multi_unique_key;
    std::string player_id1;
    std::string player_id2;
    std::string player_id3;
    std::string player_id4;
};

struct QuestContinueSend
{
    bool is_event = false;
    std::string multi_unique_key;
    int quest_id = 0;
};

struct StageResult
{
    int stage_number = 0;
    std::vector<int> position_ids;
};

struct MaxDamage
{
    std::string character_player_character_id;
    int count = 0;
};

struct MaxHit
{
    std::string character_player_character_id;
    int count = 0;
};

struct SmashCount
{
    int count = 0;
};

// The battle's outcome report. Every kind's report extends it, so the battle fills them all through this base.
struct QuestFinishSend
{
    int quest_id = 0;
    std::string with_player_id;
    std::vector<StageResult> unbeat_enemies;
    MaxDamage max_damage;
    MaxHit max_hit;
    SmashCount smash_count;
    int add_gold = 0;

    virtual ~QuestFinishSend() = default;
};

// Goes out without with_player_id.
struct MultiFinishSend : QuestFinishSend
{
    bool is_create_room = false;
    std::string multi_unique_key;
};

struct QuestTotals
{
    int total_character_exp = 0;
    int total_player_exp = 0;
    int total_gold = 0;
};

struct QuestFinishReply
{
    // What the results compare and show: the player and the party before and after, and every reward as what it is.
    static const required_members::Places& RequiredMembers();

    std::vector<PacketObjectDataEnemyReward> response_enemy_rewards;
    std::vector<PacketObjectDataQuestReward> quest_rewards;
    PacketObjectDataCharacterChange response_characters;
    std::vector<PacketObjectDataFirstReward> quest_first_rewards;
    std::vector<PacketObjectDataLuckReward> mach_clear_rewards;
    PacketObjectDataPlayerChange response_player;
    std::vector<PacketObjectDataLuckReward> luck_bonus_treasure;
    std::vector<PacketObjectDataEnemyOrb> response_enemy_orbs;
    QuestTotals other_info;
    std::vector<std::string> new_equipment_ids;
    std::vector<int> new_open_quest_ids;
    std::vector<int> new_open_world_ids;

    virtual ~QuestFinishReply() = default;
};

} // namespace api
