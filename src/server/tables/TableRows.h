#pragma once

#include "net/api/records/BattleRecords.h"

namespace server
{

// The rows of the server's own tables, written in content/server/.

// Each kind has its own master table, and so its own ids.
enum class QuestKind
{
    Story,
    Event,
    Dungeon,
    Tutorial,
    Raid,
    Ranking,
    DefenceRaid,
    Arena,
};

struct Reward
{
    int material_type = 0;
    int material_id = 0;
    int count = 1;
};

// One possible drop. The weights of a list are relative to one another.
struct Prize : Reward
{
    int weight = 1;
    int treasure_type = 0;
};

// What a beaten unit may leave. Chances are per ten thousand.
struct DropRow
{
    int id = 0;
    int treasure_chance = 0;
    std::vector<Prize> treasures;
    int orb_chance = 0;
    std::vector<Prize> orbs;
};

// An enemy or a stage object, by its master id.
struct Placement
{
    int id = 0;
    api::position position;
    bool is_boss = false;
    int drop_id = 0;
};

struct StageRow
{
    api::quest_stage stage;
    std::vector<api::position> players;
    std::vector<Placement> enemies;
    std::vector<Placement> objects;
};

struct QuestRow
{
    QuestKind kind = QuestKind::Story;
    int id = 0;
    int base_gold = 0;
    int base_exp = 0;
    int base_character_exp = 0;
    std::vector<Reward> rewards; // Given on every clear.
    std::vector<StageRow> stages;
};

// A statistic at level 1 and what each further level adds.
struct Growth
{
    int base = 0;
    float per_level = 0;
};

// What all forms of one character have at each level.
struct CharacterRow
{
    int identity_id = 0;
    Growth hp;
    Growth atk;
    Growth defence;
    Growth magic;
    std::vector<int> skill_ids;
    std::vector<int> ability_ids;
};

struct Member
{
    int character_id = 0;
    int level = 1;
    std::vector<int> equipment_ids; // Worn from the start.
    std::vector<int> skill_ids;     // In place of the character's own, if any are given.
};

// A player that the server makes up, whose characters keep this far ahead of whoever meets them. Their rank is their
// own, as another player's would be.
struct RivalRow
{
    std::string id;
    int64_t short_id = 0;
    std::string name;
    int lead = 0;
    int rank = 1;
    std::vector<Member> party;
};

// An event world closes when its period ends, and opens again at once.
struct PeriodRow
{
    QuestKind kind = QuestKind::Event;
    int world_id = 0;
    int days = 0;
};

struct ConversationRow
{
    int id = 0;
    std::vector<PacketObjectDataConversationDetail> commands;
};

struct NoticeRow
{
    int id = 0;
    std::string title;
    std::vector<std::string> paragraphs;
    // Opens by itself at the day's first login; the others wait in the list of notices.
    bool at_login = false;
};

// An offer of the item exchange, whose reward and price are the master tables'. Each player may take it `stock` times,
// or without limit at 0, until `closed_at` ("None" for never).
struct ExchangeRow
{
    int id = 0;
    int stock = 0;
    std::string closed_at = "None";
};

// The chances of one lottery, which the gacha rows name by their `gacha_group_id`. Rates are percentages of the
// rarities; within a rarity each character weighs 1, and a pick-up `pick_up_weight`.
struct LotteryRow
{
    int group_id = 0;
    PacketObjectDataRarityLottery rarities;
    // The last character of an 11-draw comes from these when any is set.
    PacketObjectDataRarityLottery special_rarities;
    std::vector<int> pick_ups;
    int pick_up_weight = 1;
};

// How often a player may draw one gacha row or buy one shop article; either id is set, and rows that are not
// listed have no limit.
struct SaleLimitRow
{
    int gacha_id = 0;
    int article_id = 0;
    int count = 0;
};

// A rank pack goes on sale to each player when they reach its rank, and stays on sale for this many hours.
struct SalePeriodRow
{
    int article_id = 0;
    int hours = 0;
};

// The VIP login bonus whose rewards are a VIP course's daily presents.
struct VipCourseRow
{
    int article_id = 0;
    int login_bonus_id = 0;
};

// The battle's damage tuning, as far as the server judges a finish's report by it.
struct BattleRow
{
    int64_t enemy_damage_max = 0;              // The most that one enemy takes in a turn.
    int64_t enemy_damage_max_defence_raid = 0; // The same in a defence raid.
};

// What a new player starts with.
struct StartRow
{
    std::string title;
    int gold = 0;
    int free_coin = 0;
    int max_equipment = 0;
    std::vector<Member> characters; // The first four are the party.
    std::vector<Reward> belongings;
    std::vector<Reward> presents;
    std::string present_message;
    std::vector<Member> tutorial_party;
    std::vector<Member> sudden_party; // Lent to every member of a sudden multiplayer battle.
    int sudden_host_bonuses = 0;      // Sudden battles that pay their host, for each guest, a sudden reward.
    Reward sudden_reward;             // A guest's on its first clear.
    std::string sudden_message;
};

} // namespace server
