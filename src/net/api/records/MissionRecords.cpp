/*
 * Registers the mission and panel records and lists what the panel replies must carry.
 * PanelMissionReceiveReply is registered with PanelMissionListReply as its base, so it takes over
 * the three mission lists and adds its own two members.
 */
#include "net/api/records/MissionRecords.h"

REFLECT(api::MissionIds, void, FIELDS(mission_ids));
REFLECT(api::MissionListReply, void, FIELDS(received_missions, unreceived_missions, master_missions));
REFLECT(api::DailyMissionListReply, void, FIELDS(received_missions, unreceived_missions, master_missions));
REFLECT(api::OpenPanelIdsReply, void, FIELDS(open_panel_ids));
REFLECT(api::PanelId, void, FIELDS(panel_id));
REFLECT(api::PanelMissionListReply, void, FIELDS(received_missions, unreceived_missions, master_missions));
REFLECT(api::PanelMissionReceiveSend, void, FIELDS(panel_id, mission_ids));
REFLECT(api::PanelMissionReceiveReply, api::PanelMissionListReply, FIELDS(new_open_panel_ids, is_complete));

// Both paths are needed: the second speaks of the elements, so it has nothing to ask for when the
// list is empty, and the first asks for the list itself.
const required_members::Places& api::OpenPanelIdsReply::RequiredMembers()
{
    static const required_members::Places places = {"open_panel_ids", "open_panel_ids[].id"};
    return places;
}

// Covers just the newly opened panels; the inherited mission lists and is_complete are not among
// the paths.
const required_members::Places& api::PanelMissionReceiveReply::RequiredMembers()
{
    static const required_members::Places places = {"new_open_panel_ids", "new_open_panel_ids[].id"};
    return places;
}
