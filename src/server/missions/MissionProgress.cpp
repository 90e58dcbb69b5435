/*
 * Ties each kind of goal to one running total and measures a day's gain as that total less a
 * snapshot kept in the player's DailyMissions. GainedToday renews the snapshot itself when the
 * date has changed, so its callers need not call StartMissionDay first.
 */
#include "server/missions/MissionProgress.h"

namespace server
{

std::optional<int64_t> MissionProgress(const PacketObjectDataPlayer& player, MISSION_TYPE type)
{
    switch (type)
    {
    case MISSION_TYPE::QUEST: return player.total_quest_clear_count;
    case MISSION_TYPE::MULTI: return player.total_enter_multi_count;
    case MISSION_TYPE::GOLD: return player.total_gold;
    case MISSION_TYPE::GOLD_TREASURE: return player.total_gold_treasure_count;
    case MISSION_TYPE::RAIBOW_TREASURE: return player.total_rainbow_treasure_count;
    case MISSION_TYPE::MONSTER: return player.total_beat_monster_count;
    case MISSION_TYPE::EVOLVE: return player.total_evolve_count;
    case MISSION_TYPE::SPHERE: return player.total_sphere_count;
    case MISSION_TYPE::BATTLE_HIT: return player.max_hit_count;
    case MISSION_TYPE::DUNGEON: return player.total_dungeon_clear_count;
    case MISSION_TYPE::ORB: return player.total_orb_count;
    case MISSION_TYPE::RANK: return player.rank;
    default: return std::nullopt;
    }
}

void StartMissionDay(Call& call)
{
    DailyMissionDay& day = call.Me().DailyMissions;
    const std::string today = call.Now.ToString("yyyy-MM-dd");
    if (day.date == today)
        return;
    // Yesterday's baselines and receipts go together, so a daily mission paid yesterday can be
    // paid again today.
    day = {today, {}, {}};
    // Walks the enum by number, so a kind outside QUEST to RANK gets no baseline and GainedToday
    // gives 0 for it.
    for (int type = static_cast<int>(MISSION_TYPE::QUEST); type <= static_cast<int>(MISSION_TYPE::RANK); ++type)
    {
        if (const auto total = MissionProgress(call.Me().Account, static_cast<MISSION_TYPE>(type)))
            day.baselines[type] = *total;
    }
}

int64_t GainedToday(Call& call, MISSION_TYPE type)
{
    StartMissionDay(call);
    const auto total = MissionProgress(call.Me().Account, type);
    const auto& baselines = call.Me().DailyMissions.baselines;
    const auto baseline = baselines.find(static_cast<int>(type));
    if (!total || baseline == baselines.end())
        return 0;
    // From a baseline of 120, a total of 150 gives 30; a total below its baseline gives 0.
    return std::max<int64_t>(*total - baseline->second, 0);
}

} // namespace server
