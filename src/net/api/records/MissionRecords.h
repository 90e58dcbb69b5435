#pragma once

#include "net/api/records/CommonRecords.h"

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
    std::vector<PacketObjectDataPanel> new_open_panel_ids;
    bool is_complete = false;
};

} // namespace api
