/*
 * Tracks which mission panels are open and how far their missions are. An open-panel reply adds
 * panels and marks those it no longer lists, and the mission replies then fill a panel that is
 * already held. A finished or closed panel is only marked, and stays in the list until
 * RemoveDeprecatedPanels is called.
 */
#include "userdata/boxes/UserDataPanelMissionBox.h"

#include "masterdata/MasterDataTables.h"
#include "masterdata/tables/MissionTables.h"
#include "net/api/records/MissionRecords.h"
#include "net/api/records/RecordLists.h"

namespace user_data_panel_mission_box
{

std::vector<UserDataPanelMission> Missions(const api::PanelMissionListReply& reply, int panelId)
{
    std::vector<UserDataPanelMission> missions;
    const auto add = [&](const auto& listed, PANEL_MISSION_STATUS status) {
        for (const auto& entry : listed)
            missions.push_back({entry.mission_id, panelId, status});
    };
    add(reply.master_missions, PANEL_MISSION_STATUS::NOT_COMPLETED);
    add(reply.unreceived_missions, PANEL_MISSION_STATUS::COMPLETED);
    add(reply.received_missions, PANEL_MISSION_STATUS::REWARD_ACQUIRED);
    // Sorting by id keeps a mission in its place on the panel when its status moves it to another
    // list of the reply.
    return records::Sorted(missions, &UserDataPanelMission::mission_id);
}

} // namespace user_data_panel_mission_box

void UserDataPanelMissionBox::UpdateData(const api::OpenPanelIdsReply& reply)
{
    // The mark is only ever added here: a panel already completed stays deprecated even if the
    // reply still lists it.
    for (const auto& panel : panels)
        panel->isDeprecated |= !records::Locate(reply.open_panel_ids, &PacketObjectDataPanel::id, panel->id);
    AddNewPanels(reply.open_panel_ids);
}

void UserDataPanelMissionBox::UpdateData(const api::PanelMissionListReply& reply, int panelId)
{
    const auto panel = GetPanel(panelId);
    // Missions for a panel that is not held are dropped, so the panel must have been added first.
    if (!panel)
        return;
    panel->panelMissions = user_data_panel_mission_box::Missions(reply, panelId);
    if (reply.master_missions.empty() && reply.unreceived_missions.empty())
        Log::Error("Finished panel data received!!!");
}

void UserDataPanelMissionBox::UpdateData(const api::PanelMissionReceiveReply& reply, int panelId)
{
    if (const auto panel = GetPanel(panelId))
    {
        panel->panelMissions = user_data_panel_mission_box::Missions(reply, panelId);
        // The finished panel keeps its fresh missions and gets the mark, while its successors are
        // added below.
        panel->isDeprecated |= reply.is_complete;
    }
    // This runs even when the panel was not found, so newly opened panels are not lost.
    AddNewPanels(reply.new_open_panel_ids);
}

void UserDataPanelMissionBox::AddNewPanels(const std::vector<PacketObjectDataPanel>& opened)
{
    for (const auto& listed : opened)
    {
        // The panel's type and banner come from the master row, so an id without one is skipped.
        // An id already held is skipped too, which preserves its missions and its mark.
        const auto group = MasterDataTables::Current().PanelMissionGroupData().GetData(listed.id);
        if (group && !GetPanel(listed.id))
            panels.push_back(New<UserDataPanel>(
                UserDataPanel{listed.id, listed.ClosedAt(), group->PanelType(), group->banner_image_suffix}));
    }
    std::ranges::stable_sort(panels, {}, &UserDataPanel::id);
}

Shared<UserDataPanel> UserDataPanelMissionBox::GetPanel(int panelId) const
{
    return records::Find(panels, &UserDataPanel::id, panelId);
}

Shared<UserDataPanel> UserDataPanelMissionBox::GetPanel(PANEL_TYPE panelType, bool withoutDeprecated) const
{
    const auto candidates = withoutDeprecated ? records::Where(panels, &UserDataPanel::isDeprecated, false) : panels;
    return records::Find(candidates, &UserDataPanel::panelType, panelType);
}

void UserDataPanelMissionBox::RemoveDeprecatedPanels()
{
    std::erase_if(panels, [](const auto& panel) { return panel->isDeprecated; });
}
