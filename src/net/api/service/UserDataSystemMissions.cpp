#include "net/api/requests/MissionRequests.h"
#include "net/api/service/RequestQueue.h"
#include "userdata/boxes/UserDataMissionBox.h"
#include "userdata/boxes/UserDataPanelMissionBox.h"

namespace user_data_system_missions
{

bool HasPanelList(const Shared<UserDataPanelMissionBox>& box)
{
    if (!box)
        Log::Warning("Update panel list first!!!");
    return static_cast<bool>(box);
}

} // namespace user_data_system_missions

UserDataSystem::Outcome UserDataSystem::RequestUpdateMissionCheck()
{
    return Request<PacketObjectMissionCheck>({}, [this](const auto&) { RequestUpdateMissionData(); });
}

UserDataSystem::Outcome UserDataSystem::RequestUpdateMissionData()
{
    return Request<PacketObjectMissionList>({}, cache::Into(_Cache._MissionData));
}

UserDataSystem::Outcome UserDataSystem::RequestMissionReceive(int missionId)
{
    return RequestMissionReceive(Ids{missionId});
}

UserDataSystem::Outcome UserDataSystem::RequestMissionReceive(const Ids& missionIds)
{
    return Request<PacketObjectMissionReceive>({missionIds}, [this](const auto& reply) {
        cache::Fill(_Cache._MissionData).UpdateData(reply);
        RequestUpdateUserData();
    });
}

UserDataSystem::Outcome UserDataSystem::RequestMissionClear(int missionId)
{
    return Request<PacketObjectMissionClear>({Ids{missionId}});
}

UserDataSystem::Outcome UserDataSystem::RequestUpdateDailyMissionCheck()
{
    return Request<PacketObjectDailyMissionCheck>({}, [this](const auto&) { RequestUpdateDailyMissionData(); });
}

UserDataSystem::Outcome UserDataSystem::RequestUpdateDailyMissionData()
{
    return Request<PacketObjectDailyMissionList>({}, cache::Into(_Cache._DailyMissionData));
}

UserDataSystem::Outcome UserDataSystem::RequestDailyMissionReceive(int missionId, ErrorCallback onError)
{
    return RequestDailyMissionReceive(Ids{missionId}, std::move(onError));
}

UserDataSystem::Outcome UserDataSystem::RequestDailyMissionReceive(const Ids& missionIds, ErrorCallback onError)
{
    const auto takeMissions = [this](const api::DailyMissionListReply& reply) {
        cache::Fill(_Cache._DailyMissionData).UpdateData(reply);
        RequestUpdateUserData();
    };
    return Request<PacketObjectDailyMissionReceive>({missionIds}, takeMissions, std::move(onError));
}

UserDataSystem::Outcome UserDataSystem::RequestDailyMissionClear(int missionId)
{
    return Request<PacketObjectDailyMissionClear>({Ids{missionId}});
}

UserDataSystem::Outcome UserDataSystem::RequestUpdateOpenPanelIDs()
{
    return Request<PacketObjectOpenPanelIDs>({}, cache::Into(_Cache._PanelMissionData));
}

UserDataSystem::Outcome UserDataSystem::RequestUpdatePanelMissionCheck(int panelId)
{
    return Request<PacketObjectPanelMissionCheck>(
        {panelId}, [this, panelId](const auto&) { RequestUpdatePanelMissionData(panelId); });
}

UserDataSystem::Outcome UserDataSystem::RequestUpdatePanelMissionData(int panelId)
{
    return Request<PacketObjectPanelMissionList>({panelId}, [this, panelId](const auto& reply) {
        if (user_data_system_missions::HasPanelList(_Cache._PanelMissionData))
            _Cache._PanelMissionData->UpdateData(reply, panelId);
    });
}

UserDataSystem::Outcome UserDataSystem::RequestPanelMissionReceive(int panelId, const Ids& missionIds)
{
    return Request<PacketObjectPanelMissionReceive>({panelId, missionIds}, [this, panelId](const auto& reply) {
        if (!user_data_system_missions::HasPanelList(_Cache._PanelMissionData))
            return;
        _Cache._PanelMissionData->UpdateData(reply, panelId);
        RequestUpdateUserData();
    });
}

int UserDataSystem::GetMissionCountNormalChallenge() const
{
    return cache::Read(_Cache._MissionData).GetMissionCountChallenge();
}

int UserDataSystem::GetMissionCountNormalClear() const
{
    return cache::Read(_Cache._MissionData).GetMissionCountClear();
}

int UserDataSystem::GetMissionCountNormalReceived() const
{
    return cache::Read(_Cache._MissionData).GetMissionCountReceived();
}

UserDataSystem::Missions UserDataSystem::GetMissionNormalChallenge() const
{
    return cache::Read(_Cache._MissionData).GetMissionsChallenge();
}

UserDataSystem::Missions UserDataSystem::GetMissionNormalClear() const
{
    return cache::Read(_Cache._MissionData).GetMissionsClear();
}

UserDataSystem::Missions UserDataSystem::GetMissionNormalReceived() const
{
    return cache::Read(_Cache._MissionData).GetMissionsReceive();
}

int UserDataSystem::GetMissionCountDaily() const
{
    return cache::Read(_Cache._DailyMissionData).GetMissionCount();
}

int UserDataSystem::GetMissionCountDailyClear() const
{
    return cache::Read(_Cache._DailyMissionData).GetMissionCountClear();
}

UserDataSystem::Missions UserDataSystem::GetMissionDaily() const
{
    return cache::Read(_Cache._DailyMissionData).GetMissions();
}

UserDataSystem::Missions UserDataSystem::GetMissionDailyClear() const
{
    return cache::Read(_Cache._DailyMissionData).GetMissionsClear();
}

std::vector<Shared<UserDataPanel>> UserDataSystem::GetAllPanels() const
{
    return cache::Read(_Cache._PanelMissionData).GetAllPanels();
}

Shared<UserDataPanel> UserDataSystem::GetPanel(int panelId) const
{
    return cache::Read(_Cache._PanelMissionData).GetPanel(panelId);
}

Shared<UserDataPanel> UserDataSystem::GetPanel(PANEL_TYPE panelType, bool withoutDeprecated) const
{
    return cache::Read(_Cache._PanelMissionData).GetPanel(panelType, withoutDeprecated);
}

void UserDataSystem::RemoveDeprecatedPanels()
{
    if (_Cache._PanelMissionData)
        _Cache._PanelMissionData->RemoveDeprecatedPanels();
}
