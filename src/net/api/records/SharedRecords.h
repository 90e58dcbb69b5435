/*
 * Declares the plain records from which requests and answers are put together, from single
 * statistics up to whole characters and players. Values stay in the form in which they travel:
 * enumerations as int, times and player-owned ids as text. Accessors convert a time when asked and
 * store nothing, so they follow a later change of the text. Each time accessor here falls back to
 * the earliest date, which makes an absent closing time read as already past. Numbers and flags
 * start at zero or false, so a new record has definite values.
 */
#pragma once

#include "net/api/records/ApiEnums.h"
#include "net/api/records/ServerTime.h"

// The records that many requests carry. Field names are the JSON keys, sent in this order.

struct PacketObjectDataAbility
{
    std::string character_player_character_id;
    int ability_id = 0;
    int position = 0;
};

struct PacketObjectDataActiveSkill
{
    std::string character_player_character_id;
    int skill_id = 0;
    int position = 0;
};

struct PacketObjectDataActiveVipCourse
{
    int id = 0; // The course's shop article.
    std::string luck_remain_time;
    int login_bonus_remain_count = 0;

    // Despite the member's name, the text is read as a point in time and not as a duration.
    // Without a date the boost counts as ended.
    engine::DateTime LuckBoostCloseAt() const { return api::TimeOrEarliest(luck_remain_time); }
};

struct PacketObjectDataArenaPlayer
{
    int vsplayer_id = 0;
    int now_stamina = 0;
    int rank = 0;
    int total_point = 0;
    bool can_stamina_recovery = false;
};

struct PacketObjectDataPassiveSkill
{
    std::string id;
    std::string equipment_player_equipment_id;
    int skill_id = 0;
    // Required for each skill of a piece by required_members::Equipment, together with skill_id.
    int effect_value = 0;
    int synthesis_count = 0;
};

struct PacketObjectDataEquipmentBody
{
    std::string character_player_character_id; // The wearer, or empty.
    int equipment_id = 0;
    std::string id;
    bool is_equiped = false;
    bool is_bookmark = false;
    int position = 0; // An EQUIPMENT_POSITION, or 0.
    int rare = 0;
    std::string created_at;

    // Without a readable date the piece counts as the oldest, which puts it first in an ascending
    // sort by time.
    engine::DateTime CreatedAt() const { return api::TimeOrEarliest(created_at); }
};

// The piece together with its skills. Where only PacketObjectDataEquipmentBody is carried, as in a
// character's own list, the skills are not there.
struct PacketObjectDataEquipment
{
    PacketObjectDataEquipmentBody equipment;
    std::vector<PacketObjectDataPassiveSkill> skills;
    std::string id;
};

// The three parts are stored as received. Nothing here keeps total in step with add and
// foundation, so code that changes one has to see to the others itself.
struct PacketObjectDataStatus
{
    int add = 0;
    int foundation = 0;
    int total = 0;
};

struct PacketObjectDataDuplicatePoint
{
    int current = 0;
    int total = 0;
};

// One character per board position, starting at position 1; "0" is closed.
struct PacketObjectDataSphere
{
    // Position p is found at index p - 1. In "101" positions 1 and 3 are not closed and position 2
    // is. Check the length first, as an empty text has no positions.
    std::string sphere_status;
};

struct PacketObjectDataCharacterBody
{
    PacketObjectDataStatus atk;
    int character_id = 0;
    PacketObjectDataStatus defence;
    int exp = 0;
    int total_exp = 0;
    PacketObjectDataStatus hp;
    int level = 0;
    int add_luck = 0;
    int add_hero_point = 0;
    PacketObjectDataStatus magic;
    std::string created_at;
    PacketObjectDataDuplicatePoint duplicate_point;

    // Returns the added luck alone, with no base value, unlike the statistics that have a
    // foundation.
    int luck() const { return add_luck; }
    engine::DateTime CreatedAt() const { return api::TimeOrEarliest(created_at); }
};

// Pairs the body with what surrounds it: boards, equipment, abilities and skills. The id here is
// the text that identifies this one character, while character.character_id is a number inside the
// body.
struct PacketObjectDataCharacter
{
    std::string id;
    PacketObjectDataCharacterBody character;
    PacketObjectDataSphere sphere;
    PacketObjectDataSphere limitbreak_sphere;
    bool is_break = false;
    // Bodies only, without passive skills. To get a piece's effects, its full
    // PacketObjectDataEquipment record is needed.
    std::vector<PacketObjectDataEquipmentBody> equipment;
    std::vector<PacketObjectDataAbility> ability;
    std::vector<PacketObjectDataActiveSkill> skill;
};

struct PacketObjectDataTactics
{
    int selected_command = 0;
    int selected_skill = 0;
};

// Can be passed wherever a PacketObjectDataCharacter is taken by reference. Copying it into a
// plain character by value drops the tactics.
struct PacketObjectDataArenaCharacter : PacketObjectDataCharacter
{
    PacketObjectDataTactics tactics;
};

// Two separate lists, whose sizes nothing here ties together. Match the entries by id and not by
// index.
struct PacketObjectDataCharacterChange
{
    std::vector<PacketObjectDataCharacter> after;
    std::vector<PacketObjectDataCharacter> before;
};

struct PacketObjectDataConversationDetail
{
    int id = 0;
    int group_id = 0;
    int target_type = 0;
    int timing_id = 0;
    int chara_target_id = 0;
    int chara_action_type = 0;
    int chara_ease_type = 0;
    // A text, although the other ids of this record, bg_icon_id among them, are numbers.
    std::string chara_icon_id;
    int chara_icon_type = 0;
    int chara_from_type = 0;
    int chara_to_type = 0;
    int chara_x_offset = 0;
    int chara_y_offset = 0;
    int chara_scale_offset = 0;
    std::string message;
    int message_font_size = 0;
    std::string message_chara_name;
    std::string message_highlight_target;
    int message_type = 0;
    int bg_type = 0;
    int bg_icon_id = 0;
};

struct PacketObjectDataConversationOpenList
{
    int conversation_detail_group_id = 0;
    int id = 0;
    int call_id = 0;
};

// The id is a text and mission_id a number, so the two cannot be swapped unnoticed in a
// comparison.
struct PacketObjectDataMission
{
    std::string id;
    int mission_id = 0;
    std::string closed_at;
    std::string start_at;

    // A mission without a closing date reads as closed, so code that treats such missions as
    // endless has to look at the text first.
    engine::DateTime ClosedAt() const { return api::TimeOrEarliest(closed_at); }
};

// Inherits ClosedAt and with it the same fallback for an absent time.
struct PacketObjectDataDailyMission : PacketObjectDataMission
{
    int count = 0;
};

struct PacketObjectDataHostPlayer
{
    std::string player_name;
};

struct PacketObjectDataDefenceRaidBoss
{
    int id = 0;
    std::string player_id;
    int quest_id = 0;
    int defence_raid_id = 0;
    int boss_hp = 0;
    bool is_rescue = false;
    // A length of time and not a date: it holds the value as received and does not count down by
    // itself.
    int remain_seconds = 0;
    int damage_of_me = 0;
    int point = 0;
    int entry_count = 0;
    bool already_attack = false;
    PacketObjectDataHostPlayer host_player;
};

struct PacketObjectDataDefenceRaidBoxReward
{
    int master_box_lot_id = 0;
    int material_type = 0;
    int material_id = 0;
    int lot_count = 0;
    int lot_count_in_one_loop = 0;
    int lot_count_in_total = 0;
    int total_lot_count = 0;
};

struct PacketObjectDataEnemyOrb
{
    int count = 0;
    int material_type = 0;
    int material_id = 0;
};

struct PacketObjectDataTreasure
{
    int treasure_id = 0;
    int treasure_type = 0;
    int group_id = 0;
    int probability = 0;
    int id = 0;
};

struct PacketObjectDataTreasureReward
{
    int count = 0;
    int probability = 0;
    int material_type = 0;
    int material_id = 0;
    int treasure_id = 0;
    int id = 0;
};

struct PacketObjectDataEnemyReward
{
    PacketObjectDataTreasure treasure;
    PacketObjectDataTreasureReward reward;
    std::string equipment_player_equipment_id; // The piece received, for an equipment reward.
};

struct PacketObjectDataEventPointReward
{
    int reward_id = 0;
};

struct PacketObjectDataEventWorld
{
    int id = 0;
    std::string closed_at;

    // Falls back the other way from the raid worlds' quest closing time: a world without a date
    // counts as closed here and as open there.
    engine::DateTime ClosedAt() const { return api::TimeOrEarliest(closed_at); }
};

struct PacketObjectDataFirstReward
{
    int count = 0;
    int group_id = 0;
    int material_type = 0;
    int material_id = 0;
    int id = 0;
    // A text that starts empty, so test for that before looking up a piece with it.
    std::string equipment_player_equipment_id;
};

struct PacketObjectDataGacha
{
    int gacha_id = 0;
    bool can_exec = false;
    int remain_count = 0;
    std::string closed_at;
    int step = 0;

    // Tells only about the time. can_exec and remain_count are separate members that it does not
    // consult.
    engine::DateTime ClosedAt() const { return api::TimeOrEarliest(closed_at); }
};

struct PacketObjectDataItem
{
    int count = 0;
    int material_id = 0;
    int material_type = 0;
};

struct PacketObjectDataLoginBonusRewardGroup
{
    int login_bonus_id = 0;
    int day = 0;
    bool is_give = false;
};

struct PacketObjectDataLottery
{
    int character_id = 0;
    // Kept as text, unlike the int probability of the treasure records, so it needs converting
    // before any arithmetic or numeric comparison.
    std::string probability;
    bool is_pick_up = false;
};

struct PacketObjectDataLuckReward
{
    std::string character_player_character_id;
    int treasure_type = 0;
    // The same record type as in PacketObjectDataEnemyReward, but without a treasure record beside
    // it; only treasure_type is given.
    PacketObjectDataTreasureReward reward;
    std::string equipment_player_equipment_id;
};

struct PacketObjectDataPanel
{
    int id = 0;
    std::string closed_at;

    engine::DateTime ClosedAt() const { return api::TimeOrEarliest(closed_at); }
};

struct PacketObjectDataPanelMission
{
    int mission_id = 0;
};

struct PacketObjectDataParty
{
    std::string character_player_character_id;
    int number = 0;
    int position = 0;
};

struct PacketObjectDataPlayer
{
    int missions_count = 0;
    int unreceived_present_count = 0;
    std::string name;
    // 64 bits wide, as is player_short_id in the shared player record. Passing it through an int
    // could cut it off.
    int64_t short_id = 0;
    std::string title;
    int total_rank_exp = 0;
    int gold = 0;
    // Paid and free coins are held apart, and this record has no member for their sum.
    int paid_coin = 0;
    int free_coin = 0;
    std::string id;
    int rank = 0;
    int max_rank = 0;
    int party_number = 0;
    int continuous_login_count = 0;
    std::string damage_character_player_character_id;
    std::string hit_character_player_character_id;
    int max_damage_count = 0;
    int max_hit_count = 0;
    int total_quest_challenge_count = 0;
    int total_quest_clear_count = 0;
    int total_dungeon_clear_count = 0;
    int total_evolve_count = 0;
    int total_exp = 0;
    int total_gold = 0;
    int total_login_count = 0;
    int total_enter_multi_count = 0;
    int total_gold_treasure_count = 0;
    int total_rainbow_treasure_count = 0;
    int total_beat_monster_count = 0;
    int total_sphere_count = 0;
    int total_orb_count = 0;
    int max_equipment = 0;
    int total_smash_count = 0;
    int dungeon_stamina = 0;
    // A plain number with no date beside it, so no accessor here turns it into a time.
    int dungeon_stamina_remain_time = 0;
    std::string helper_character_player_character_id;
};

struct PacketObjectDataPlayerSummary
{
    std::string name;
    int gold = 0;
    std::string title;
    int rank = 0;
    int exp = 0;
    int total_rank_exp = 0;
    int coin = 0;
    std::string id;
    int party_number = 0;
    int max_equipment = 0;
};

// Holds two complete summaries and not a difference. A gain is after minus before: gold of 500 and
// then 800 means 300 more.
struct PacketObjectDataPlayerChange
{
    PacketObjectDataPlayerSummary after;
    PacketObjectDataPlayerSummary before;
};

struct PacketObjectDataPresent
{
    std::string closed_at;
    std::string created_at;
    int count = 0;
    std::string id;
    int material_id = 0;
    int material_type = 0;
    std::string message;

    // A present without a closing date reads as expired, since the earliest date lies before any
    // present moment.
    engine::DateTime CloseAt() const { return api::TimeOrEarliest(closed_at); }
    engine::DateTime CreatedAt() const { return api::TimeOrEarliest(created_at); }
};

struct PacketObjectDataQuestReward
{
    int count = 0;
    int group_id = 0;
    int id = 0;
    int material_id = 0;
    int material_type = 0;
};

struct PacketObjectDataRarityLottery
{
    int rarity_2 = 0;
    int rarity_3 = 0;
    int rarity_4 = 0;
    int rarity_5 = 0;
};

struct PacketObjectDataSecretNote
{
    int position = 0;
    int level = 0;
    bool is_equipment = false;
};

// Another player, as the friend, search and helper lists show them.
struct PacketObjectDataSharedPlayer
{
    std::string player_name;
    std::string player_login_at;
    std::string player_id;
    bool is_ranker = false;
    int player_rank = 0;
    int64_t player_short_id = 0;
    std::string helper_character_player_character_id;
    // Three independent lists: nothing here checks that a party entry's character is among those
    // listed, so a lookup has to allow for finding none.
    std::vector<PacketObjectDataCharacter> characters;
    std::vector<PacketObjectDataEquipment> equipments;
    std::vector<PacketObjectDataParty> party;

    // An unreadable login time gives the earliest date, so the player appears as the longest
    // absent and not as just seen.
    engine::DateTime PlayerLoginAt() const { return api::TimeOrEarliest(player_login_at); }
};

struct PacketObjectDataShop
{
    int shop_article_id = 0;
    bool can_exec = false;
    int remain_count = 0;
    std::string closed_at;

    // An article without a closing date reads as already closed, whatever can_exec says, so the
    // two have to be weighed by the caller.
    engine::DateTime ClosedAt() const { return api::TimeOrEarliest(closed_at); }
};
