/*
 * Lists, pays and clears missions, with the player's own records deciding where each one stands.
 * Both lists sort missions into received, cleared but unpaid, and still open. The receiving routes
 * test the same conditions again for each id, grant the reward, note the id and answer with a
 * freshly built list. Normal and special missions keep their state in ReceivedMissions and
 * ClearedMissions, while daily ones use DailyMissions, which is emptied when a new day starts.
 */
#include "core/Defines.h"
#include "masterdata/tables/MissionTables.h"
#include "net/api/records/MissionRecords.h"
#include "net/api/records/RecordLists.h"
#include "net/api/records/ServerTime.h"
#include "server/core/Router.h"
#include "server/missions/MissionProgress.h"
#include "server/players/Belongings.h"

// Normal, special and daily missions. A mission is cleared once the player's total reaches its goal, a special one by
// the visit that it asks for; each reward is paid once.
namespace server
{
namespace mission_routes
{

// Missions of this type are judged by the ids in ClearedMissions and not by a total.
constexpr MISSION_TYPE SpecialMission{0};

// Both ends are inclusive, so a mission still runs at the very moment of ClosedAt.
bool IsRunning(const MasterPeriod& row, const Call& call)
{
    return api::TimeOrEarliest(row._start_at) <= call.Now && call.Now <= row.ClosedAt();
}

std::string TimeText(const std::string& text)
{
    return text.empty() ? api::NoTime : text;
}

PacketObjectDataMission Listed(const MasterDataMissionMissionRow& row)
{
    return {std::to_string(row.id), row.id, TimeText(row._closed_at), TimeText(row._start_at)};
}

// A kind that MissionProgress does not measure gives no progress and so is not cleared, whatever
// its goal. Reaching the goal exactly is enough: a total of 10 clears a goal of 10.
bool IsCleared(Call& call, const MasterDataMissionMissionRow& row)
{
    if (row.MissionType() == SpecialMission)
        return records::Contains(call.Me().ClearedMissions, row.id);
    const auto progress = MissionProgress(call.Me().Account, row.MissionType());
    return progress && *progress >= row.count;
}

api::MissionListReply Missions(Call& call)
{
    api::MissionListReply reply;
    for (const auto& row : Master().MissionMission())
    {
        // A mission without a reward row is left out of the list, just as ReceiveMissions passes
        // it over.
        if (!IsRunning(*row, call) || !Master().MissionMissionRewardData().GetData(row->id))
            continue;
        // Receipt is tested before clearing, because a paid mission normally still counts as
        // cleared and would otherwise be offered again.
        if (records::Contains(call.Me().ReceivedMissions, row->id))
            reply.received_missions.push_back(Listed(*row));
        else if (IsCleared(call, *row))
            reply.unreceived_missions.push_back(Listed(*row));
        else
            reply.master_missions.push_back(Listed(*row));
    }
    return reply;
}

// Missions that cannot be received now are passed over, so that a page received twice pays once.
api::MissionListReply ReceiveMissions(Call& call, const api::MissionIds& send)
{
    for (const int id : send.mission_ids)
    {
        const auto row = Master().MissionMissionData().GetData(id, true);
        const auto reward = Master().MissionMissionRewardData().GetData(id, true);
        // The list of receipts grows inside this loop, so ids 5, 5 in one request pay on the first
        // and are passed over on the second.
        if (!row || !reward || !IsRunning(*row, call) || records::Contains(call.Me().ReceivedMissions, id) ||
            !IsCleared(call, *row))
            continue;
        Grant(call, RewardOf(*reward));
        call.Me().ReceivedMissions.push_back(id);
    }
    return Missions(call);
}

// Only the missions that ask for a visit are cleared by saying so.
void ClearMissions(Call& call, const api::MissionIds& send)
{
    for (const int id : send.mission_ids)
    {
        const auto row = Master().MissionMissionData().GetData(id, true);
        // ReceiveMissions passes over an id that it cannot use; here an id that is unknown, not
        // special or not running fails with NoMission.
        Require(row && row->MissionType() == SpecialMission && IsRunning(*row, call), code::NoMission,
                "There is no such mission to clear.");
        // Clearing a mission again succeeds but adds no second entry.
        if (!records::Contains(call.Me().ClearedMissions, id))
            call.Me().ClearedMissions.push_back(id);
    }
}

// Gains count from the first call of the day that reaches StartMissionDay; what a total gained
// between midnight and that call is already in the baseline and does not count.
void Check(Call& call)
{
    StartMissionDay(call);
}

constexpr const char* TimeFormat = "yyyy-MM-dd HH:mm:ss";

// A daily mission runs from this midnight to the next, when its day's work starts again.
PacketObjectDataDailyMission ListedDaily(const MasterDataDailyMissionDailyMissionRow& row, int64_t gained,
                                         const engine::DateTime& now)
{
    PacketObjectDataDailyMission listed;
    // At 14:20 on the 3rd, the mission starts on the 3rd at 00:00:00 and closes on the 4th at
    // 00:00:00.
    const engine::DateTime day = now.Date();
    static_cast<PacketObjectDataMission&>(listed) = {std::to_string(row.id), row.id,
                                                     day.AddDays(1).ToString(TimeFormat), day.ToString(TimeFormat)};
    // The shown count stops at the goal, so a gain of 15 towards 10 is listed as 10. The minimum
    // is taken in 64 bits, before the narrowing to int.
    listed.count = static_cast<int>(std::min<int64_t>(gained, row.count));
    return listed;
}

api::DailyMissionListReply DailyMissions(Call& call)
{
    api::DailyMissionListReply reply;
    for (const auto& row : Master().DailyMissionDailyMission())
    {
        if (!Master().DailyMissionDailyMissionRewardData().GetData(row->id))
            continue;
        // This has to come before the look at the receipts below: on a new day it empties them,
        // and yesterday's would otherwise be listed as today's.
        const int64_t gained = GainedToday(call, row->MissionType());
        const PacketObjectDataDailyMission listed = ListedDaily(*row, gained, call.Now);
        if (records::Contains(call.Me().DailyMissions.received, row->id))
            reply.received_missions.push_back(listed);
        else if (gained >= row->count)
            reply.unreceived_missions.push_back(listed);
        else
            reply.master_missions.push_back(listed);
    }
    return reply;
}

// A receipt of nothing that can be received now is refused, so that the player learns that the day has moved on.
api::DailyMissionListReply ReceiveDailyMissions(Call& call, const api::MissionIds& send)
{
    bool isAnyPaid = false;
    for (const int id : send.mission_ids)
    {
        const auto row = Master().DailyMissionDailyMissionData().GetData(id, true);
        const auto reward = Master().DailyMissionDailyMissionRewardData().GetData(id, true);
        std::vector<int>& received = call.Me().DailyMissions.received;
        if (!row || !reward || records::Contains(received, id) || GainedToday(call, row->MissionType()) < row->count)
            continue;
        Grant(call, RewardOf(*reward));
        received.push_back(id);
        isAnyPaid = true;
    }
    // One payable id is enough: of 1, 2 and 3 with only 2 ready, 2 is paid and the list is
    // returned. A request with no ids fails here.
    Require(isAnyPaid, code::NoMission, "None of these daily missions can be received.");
    return DailyMissions(call);
}

} // namespace mission_routes

void AddMissionRoutes(Router& router)
{
    using namespace mission_routes;
    router.Add("/api/mission/check", Check);
    router.Add("/api/mission/list", Missions);
    router.Add("/api/mission/receive", ReceiveMissions);
    router.Add("/api/mission/clear", ClearMissions);
    // Both check paths share one handler, so either of them takes the day's baselines.
    router.Add("/api/daily_mission/check", Check);
    router.Add("/api/daily_mission/list", DailyMissions);
    router.Add("/api/daily_mission/receive", ReceiveDailyMissions);
}

} // namespace server
