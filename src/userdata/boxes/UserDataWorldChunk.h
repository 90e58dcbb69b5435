#pragma once

#include "core/Core.h"
#include "engine/platform/DateTime.h"
#include "masterdata/enums/EventTypes.h"

namespace api
{
struct DefenceRaidQuestListReply;
struct DefenceRaidWorldListReply;
struct DungeonQuestGroup;
struct DungeonWorldListReply;
struct EventAreaGroup;
struct EventQuestGroup;
struct EventWorldGroup;
struct RaidQuest;
struct RaidWorldListReply;
struct RankingQuest;
struct RankingWorldListReply;
struct StoryAreas;
struct StoryQuestListReply;
struct StoryWorldListReply;
} // namespace api

// How the player stands with one quest.
class UserDataQuest
{
public:
    int clear_count = 0;
    int quest_id = 0;
    bool can_go = false;
    bool can_go_in_condition = false;
    bool is_bonus_stage = false;
    bool is_open_in_open_condition = false;
    int remain_count = 0;
    int remain_seconds = 0;
    int bonus_order = 0;
    std::vector<int> bonus_order_ids;

    bool is_clear() const { return clear_count != 0; }
};

class UserDataArea
{
public:
    int Id = 0;
    std::vector<Shared<UserDataQuest>> Quests;
    bool is_clear = false;

    // Holds the quests of a world that has no areas of its own.
    static Shared<UserDataArea> DummyArea() { return New<UserDataArea>(); }
    int ClearCountSum() const;
};

// One world. Story, event and dungeon worlds use only Id, Areas, ClosedAt and is_clear.
class UserDataWorld
{
public:
    int Id = 0;
    std::vector<Shared<UserDataArea>> Areas;
    engine::DateTime ClosedAt;
    int raid_event_id = 0;
    int64_t total_point = 0;
    int64_t point = 0;
    int now_event_stamina = 0;
    int event_fever_point = 0;
    int event_stamina_remain_time = 0;
    bool is_reward_open = false;
    engine::DateTime EventFeverClosedAt;
    engine::DateTime EventStaminaUpdatedAt;
    // When the event world list that gave event_stamina_remain_time came in: the wait it gives shrinks from then on.
    engine::DateTime EventStaminaRemainFrom;
    bool is_clear = false;
    bool is_ranking = false;
    RANKING_LEAGUE next_league = RANKING_LEAGUE::NONE;
    engine::DateTime StartAt;
    RANKING_LEAGUE league = RANKING_LEAGUE::NONE;
    int group = 0;
    bool is_received_ranking_reward = false;
    int daily_point = 0;
    int event_fever_count = 0;
    int rank = 0;
    int remain_seconds_ranking_start = 0;
    int remain_seconds_ranking_closed = 0;
    engine::DateTime QuestClosedAt;
    int defence_raid_level = 0;
    engine::DateTime RewardClosedAt;

    int ClearCountSum() const;
    bool HasDummyArea() const { return Areas.size() == 1 && Areas.front()->Id == 0; }
    std::vector<Shared<UserDataQuest>> GetAllQuests() const;
    // The wait for the next event stamina point at `now`; below zero once that point is due.
    int EventStaminaRemainAt(engine::DateTime now) const;
};

// The worlds, areas and quests that the server offers in one quest category, filled in by its list answers.
class UserDataWorldChunk
{
public:
    std::vector<int> WorldIds;                 // The worlds of the last answer.
    std::vector<Shared<UserDataWorld>> Worlds; // Also keeps worlds that later answers left out.

    // A world list must be merged before the areas and quests of its worlds.
    void UpdateData(const api::StoryWorldListReply& reply);
    void UpdateData(const api::StoryAreas& group);
    void UpdateData(const api::StoryQuestListReply& reply, const std::vector<int>& areaIds);
    void UpdateData(const api::EventWorldGroup& group);
    void UpdateData(const api::EventAreaGroup& group);
    void UpdateData(const api::EventQuestGroup& group);
    void UpdateData(const api::DungeonWorldListReply& reply);
    void UpdateData(const api::DungeonQuestGroup& group);
    void UpdateData(const api::RaidWorldListReply& reply, engine::DateTime now);
    void UpdateData(const api::RaidQuest& group);
    void UpdateData(const api::RankingWorldListReply& reply, engine::DateTime now);
    void UpdateData(const api::RankingQuest& group);
    void UpdateData(const api::DefenceRaidWorldListReply& reply, engine::DateTime now);
    void UpdateData(const api::DefenceRaidQuestListReply& reply, int worldId);
    void SetWorldClear(const std::vector<int>& clearWorldIds);
    // Removes areas without quests, then worlds without areas.
    void CleanInvalidWorlds();

    bool IsWorldAvailable(int worldId) const;
    Shared<UserDataWorld> GetWorld(int worldId) const;
    std::vector<Shared<UserDataWorld>> GetWorldByDifficulty(int cource) const;
    // Area 0 stands for the world's first area.
    Shared<UserDataArea> GetArea(int worldId, int areaId) const;
    Shared<UserDataQuest> GetQuest(int worldId, int areaId, int questId) const;
    bool IsClear(int worldId) const;
    bool IsClear(int worldId, int areaId) const;
    bool IsClear(int worldId, int areaId, int questId) const;
    /// Not called yet: a record screen that counts every clear would call this; the world and area sums serve it.
    int ClearCountSum() const;

private:
    template <class World, class Table, class Fill>
    void MergeWorlds(const std::vector<World>& listed, const Table& table, Fill fill);
    UserDataWorld& FindOrAddWorld(int worldId);
    Shared<UserDataWorld> GetWorldToMerge(int worldId) const;
    // Makes these the world's only quests, in a placeholder area. False when the tree lacks the world.
    bool SetQuests(int worldId, std::vector<Shared<UserDataQuest>> quests);
};
