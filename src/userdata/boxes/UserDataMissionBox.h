#pragma once

#include "core/Core.h"
#include "engine/platform/DateTime.h"

namespace api
{
struct DailyMissionListReply;
struct MissionListReply;
} // namespace api

class UserDataMission
{
public:
    int id = 0;
    bool IsReceived = false;
    bool IsCleared = false;
    int ProgressCount = 0; // Daily missions only.
    engine::DateTime ClosedAt;
    std::string closed_at; // "None" when the mission has no time limit.
    std::string start_at;
};

using UserDataMissions = std::vector<Shared<UserDataMission>>;

// The normal or the daily missions: those in challenge, then those cleared, then those received.
class UserDataMissionBox
{
public:
    UserDataMissions Missions;

    void UpdateData(const api::MissionListReply& reply);
    void UpdateData(const api::DailyMissionListReply& reply);

    int GetMissionCount() const { return static_cast<int>(Missions.size()); }
    int GetMissionCountChallenge() const { return static_cast<int>(GetMissionsChallenge().size()); }
    int GetMissionCountClear() const { return static_cast<int>(GetMissionsClear().size()); }
    int GetMissionCountReceived() const { return static_cast<int>(GetMissionsReceive().size()); }
    UserDataMissions GetMissions() const { return Missions; }
    UserDataMissions GetMissionsChallenge() const;
    UserDataMissions GetMissionsClear() const;
    UserDataMissions GetMissionsReceive() const;
};
