#pragma once

#include "net/api/records/CommonRecords.h"
#include "net/api/records/RequiredMembers.h"

namespace api
{

struct MissionIds
{
    std::vector<int> mission_ids;
};

struct MissionListReply
{
    std::vector<PacketObjectDataMission> received_missions;
    std::vector<PacketObjectDataMission> unreceived_missions;
    std::vector<PacketObjectDataMission> master_missions; // Not cleared yet.
};

struct DailyMissionListReply
{
    std::vector<PacketObjectDataDailyMission> received_missions;
    std::vector<PacketObjectDataDailyMission> unreceived_missions;
    std::vector<PacketObjectDataDailyMission> master_missions;
};

struct OpenPanelIdsReply
{
    // The list, and each panel's id: a panel that the list leaves out is retired, and one without its id would be
    // looked for in the master table as panel 0.
    static const required_members::Places& RequiredMembers();

    std::vector<PacketObjectDataPanel> open_panel_ids;
};

struct PanelId
{
    int panel_id = 0;
};

struct PanelMissionListReply
{
    std::vector<PacketObjectDataPanelMission> received_missions;
    std::vector<PacketObjectDataPanelMission> unreceived_missions;
    std::vector<PacketObjectDataPanelMission> master_missions;
};

struct PanelMissionReceiveSend
{
    int panel_id = 0;
    std::vector<int> mission_ids;
};

struct PanelMissionReceiveReply : PanelMissionListReply
{
    // Each opened panel's id, for the same reason as in the open panel list.
    static const required_members::Places& RequiredMembers();

    std::vector<PacketObjectDataPanel> new_open_panel_ids;
    bool is_complete = false;
};

} // namespace api
