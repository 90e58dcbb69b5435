/*
 * Flattens a mission reply into one list, in which two flags record which of the reply's three
 * lists a mission came from. Both updates replace the same Missions, so the box holds only the
 * kind that arrived last. The getters filter that list by the flags.
 */
#include "userdata/boxes/UserDataMissionBox.h"

#include "net/api/records/MissionRecords.h"
#include "net/api/records/RecordLists.h"

namespace user_data_mission_box
{

template <class Reply>
UserDataMissions Build(const Reply& reply)
{
    UserDataMissions missions;
    const auto add = [&](const auto& listed, bool isCleared, bool isReceived) {
        for (const auto& entry : listed)
        {
            UserDataMission mission = {
                .id = entry.mission_id,
                .IsReceived = isReceived,
                .IsCleared = isCleared,
                .ClosedAt = entry.ClosedAt(),
                .closed_at = entry.closed_at,
                .start_at = entry.start_at,
            };
            // For the other reply type this branch is discarded at compile time, so its entries
            // need no count and ProgressCount stays 0.
            if constexpr (std::is_same_v<Reply, api::DailyMissionListReply>)
                mission.ProgressCount = entry.count;
            missions.push_back(New<UserDataMission>(mission));
        }
    };
    // A received mission is also marked cleared, which lets the challenge getter test IsCleared
    // alone.
    add(reply.master_missions, false, false);
    add(reply.unreceived_missions, true, false);
    add(reply.received_missions, true, true);
    return missions;
}

} // namespace user_data_mission_box

void UserDataMissionBox::UpdateData(const api::MissionListReply& reply)
{
    Missions = user_data_mission_box::Build(reply);
}

void UserDataMissionBox::UpdateData(const api::DailyMissionListReply& reply)
{
    Missions = user_data_mission_box::Build(reply);
}

UserDataMissions UserDataMissionBox::GetMissionsChallenge() const
{
    return records::Where(Missions, &UserDataMission::IsCleared, false);
}

UserDataMissions UserDataMissionBox::GetMissionsClear() const
{
    // IsCleared alone would also let in the received missions, and they would be counted in two
    // groups.
    return records::Where(
        Missions, [](const auto& mission) { return mission->IsCleared && !mission->IsReceived; }, true);
}

UserDataMissions UserDataMissionBox::GetMissionsReceive() const
{
    return records::Where(Missions, &UserDataMission::IsReceived, true);
}
