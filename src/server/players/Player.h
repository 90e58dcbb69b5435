#pragma once

#include "net/api/records/EditRecords.h"
#include "server/core/Database.h"
#include "server/events/ArenaStanding.h"
#include "server/events/EventRecords.h"
#include "server/tables/TableRows.h"

namespace server
{

// What a unit of a running quest pays if it is beaten. A count of 0 is no drop.
struct Spoils
{
    int stage_number = 0;
    int position_id = 0;
    bool is_enemy = false;
    int gold = 0;
    Prize treasure;
    Prize orb;
};

// A quest that was started and has not yet ended.
struct RunningQuest
{
    QuestKind kind = QuestKind::Story;
    int quest_id = 0;
    std::vector<std::string> member_ids; // The player's own characters that went.
    std::vector<Spoils> spoils;
    std::string multi_unique_key; // The shared battle of a multiplayer quest; empty for one played alone.
    // Raids and ranking events: whether it is a quest of unlimited mode, the bonus orders that it offers, and what the
    // party's bonus characters add to its points, per ten thousand.
    bool is_fever = false;
    std::vector<int> bonus_order_ids;
    int bonus_rate = 0;
    int defence_raid_boss_id = 0; // The boss of a defence raid's boss fight.
};

// An event quest that was opened for a time, a number of plays, or both.
struct QuestOpening
{
    int64_t closes_at = 0;
    int remain_count = 0;
};

// The daily missions of one day: the totals as they stood when it began, and the missions whose reward was taken.
struct DailyMissionDay
{
    std::string date;
    std::map<int, int64_t> baselines; // By MISSION_TYPE.
    std::vector<int> received;
};

struct LoginBonusProgress
{
    int day = 0;
    std::string date; // When that day was given.
};

// Everything that the server keeps about one player. Times are seconds of the server's clock.
struct Player
{
    PacketObjectDataPlayer Account;
    std::vector<PacketObjectDataCharacter> Characters;
    std::vector<PacketObjectDataEquipment> Equipments;
    std::vector<PacketObjectDataItem> Items;
    std::vector<PacketObjectDataParty> Parties;
    std::map<std::string, std::vector<PacketObjectDataSecretNote>> SecretNotes; // By character.
    std::vector<api::TacticsData> Tactics;
    std::vector<PacketObjectDataPresent> Presents;
    std::vector<std::string> Follows;
    std::vector<int> KnownEquipmentIds; // Every kind ever owned.
    std::map<int, int> StoryClears;     // How often each quest was cleared.
    std::map<int, int> EventClears;
    std::map<int, int> DungeonClears;
    std::map<int, int> RaidClears;
    std::map<int, int> RankingClears;
    std::map<int, int> DefenceRaidClears;
    std::map<int, int> ArenaClears;
    EventStanding Raid;
    EventStanding Ranking;
    EventStanding DefenceRaid;
    DefenceRaidProgress DefenceRaidBosses;
    ArenaStanding Arena;
    std::map<int, QuestOpening> Openings;
    std::map<int, int> Exchanges;  // How often each offer of the item exchange was taken.
    std::vector<int> PassedFloors; // Old-dungeon floors that a loss has not undone.
    std::optional<RunningQuest> Running;
    std::map<int, LoginBonusProgress> LoginBonuses;
    std::vector<int> ReceivedMissions;
    std::vector<int> ClearedMissions; // Those cleared by a visit rather than by a total.
    DailyMissionDay DailyMissions;
    std::vector<int> ReceivedPanelMissions;
    std::vector<int> CompletedPanels;
    std::string LastLoginAt;
    // The time of the player's last request, to a minute: what others are shown as the player's last login, since one
    // who plays on has signed in long ago.
    std::string LastSeenAt;
    int64_t StaminaCountedAt = 0;
    std::string BirthDate;
    std::map<std::string, int> MonthlyCharges;               // By "yyyy-MM".
    std::map<int, int> GachaDraws;                           // By gacha row, draws made.
    std::map<int, int> GachaSteps;                           // By step gacha row, the step that the next draw takes.
    std::map<int, int> ShopPurchases;                        // By shop article.
    std::vector<PacketObjectDataActiveVipCourse> VipCourses; // Bought, by article; a course ends at its luck's end.
    std::map<int, std::string> SalesOpenedAt;                // By rank pack, when the player reached its rank.
    bool IsTutorialClear = false;
    bool IsSuddenMultiClear = false; // A sudden multiplayer battle was cleared as a guest.
    int SuddenHostBonuses = 0;       // Sudden multiplayer battles that paid the host's bonus.
    // A paid finish reported damage that the player's own characters dealt: the player is shown to others from then.
    bool HasFought = false;
    int NextId = 1;
};

// Throws, naming the player, when the stored state is not a player's JSON.
Player ReadPlayer(const Database::StoredPlayer& stored);

} // namespace server
