#pragma once

#include "core/Core.h"

namespace api
{
struct LargeScaleEventOpenListReply;
struct QuestTopReply;
} // namespace api

// The banners of the quest menu's first page.
class UserDataQuestTop
{
public:
    struct Banner
    {
        int icon_id = 0;
        int position = 0;
    };

    std::vector<Banner> Banners;

    void UpdateData(const api::QuestTopReply& reply);
};

// How the last attempt to open a locked event quest ended.
class UserDataOpenQuest
{
public:
    int QuestId = 0;
    bool IsError = false;
};

// The raid, ranking and defence raid events that are open now.
class UserDataLargeScaleEventOpenList
{
public:
    std::vector<int> raid_ids;
    std::vector<int> vsraid_ids;
    std::vector<int> defence_raid_ids;

    void UpdateData(const api::LargeScaleEventOpenListReply& reply);
    const std::vector<int>& GetRaidOpenQuestList() const { return raid_ids; }
    const std::vector<int>& GetRankingOpenQuestList() const { return vsraid_ids; }
    const std::vector<int>& GetDefenceRaidOpenQuestList() const { return defence_raid_ids; }
};
