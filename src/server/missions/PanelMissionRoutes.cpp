/*
 * Runs chains of mission panels on two lists kept with the player: ReceivedPanelMissions for
 * single missions and CompletedPanels for whole panels. Looking at a panel goes through
 * ShownPanel, while receiving goes through the stricter OpenPanel. Receive pays the missions
 * first, then judges from the updated receipts whether the panel is complete, and only then
 * records the completion, pays the panel's prize and works out which panels it opened.
 */
#include "masterdata/tables/MissionTables.h"
#include "net/api/records/MissionRecords.h"
#include "net/api/records/RecordLists.h"
#include "net/api/records/ServerTime.h"
#include "server/core/Router.h"
#include "server/missions/MissionProgress.h"
#include "server/players/Belongings.h"

// Mission panels. A panel opens while it runs once the panel before it is complete; its missions clear as the player's
// totals reach them, and the receipt of the last reward completes it, pays its own reward and opens what follows.
namespace server
{
namespace panel_mission_routes
{

bool IsRunning(const MasterPeriod& row, const Call& call)
{
    return api::TimeOrEarliest(row._start_at) <= call.Now && call.Now <= row.ClosedAt();
}

// A pre_panel_id of 0 means that no panel comes before. If panel 3 names panel 2, it opens once 2
// is in CompletedPanels, and closes again when 3 itself is added there.
bool IsOpen(Call& call, const MasterDataPanelMissionGroupRow& panel)
{
    const auto& completed = call.Me().CompletedPanels;
    return IsRunning(panel, call) && !records::Contains(completed, panel.id) &&
           (panel.pre_panel_id == 0 || records::Contains(completed, panel.pre_panel_id));
}

std::vector<PacketObjectDataPanel> OpenPanels(Call& call)
{
    std::vector<PacketObjectDataPanel> open;
    for (const auto& panel : Master().PanelMissionGroup())
    {
        if (IsOpen(call, *panel))
            open.push_back({panel->id, panel->_closed_at.empty() ? api::NoTime : panel->_closed_at});
    }
    return open;
}

api::OpenPanelIdsReply OpenPanelIds(Call& call)
{
    return {OpenPanels(call)};
}

// Since a completed panel fails this test, a later request cannot reach the completion reward a
// second time.
const MasterDataPanelMissionGroupRow& OpenPanel(Call& call, int panelId)
{
    const auto panel = Master().PanelMissionGroupData().GetData(panelId, true);
    Require(panel && IsOpen(call, *panel), code::NoMission, "The panel is not open.");
    return *panel;
}

// A panel that has been completed or has closed may still be looked at until the player has seen it go; one that the
// panel before it has not yet opened may not.
const MasterDataPanelMissionGroupRow& ShownPanel(Call& call, int panelId)
{
    const auto panel = Master().PanelMissionGroupData().GetData(panelId, true);
    const auto& completed = call.Me().CompletedPanels;
    Require(panel && api::TimeOrEarliest(panel->_start_at) <= call.Now &&
                (panel->pre_panel_id == 0 || records::Contains(completed, panel->pre_panel_id)),
            code::NoMission, "The panel is not open.");
    return *panel;
}

// Missions are matched by the panel's mission_group_id, not by its id. A group without missions
// gives an empty result, which Receive does not count as complete.
MasterRows<MasterDataPanelMissionMissionRow> MissionsOf(const MasterDataPanelMissionGroupRow& panel)
{
    MasterRows<MasterDataPanelMissionMissionRow> missions;
    for (const auto& mission : Master().PanelMissionMission())
    {
        if (mission->mission_group_id == panel.mission_group_id)
            missions.push_back(mission);
    }
    return missions;
}

// The whole running total counts, with no baseline from the panel's opening, so missions of a
// newly opened panel may be cleared at once by earlier play.
bool IsCleared(Call& call, const MasterDataPanelMissionMissionRow& mission)
{
    const auto progress = MissionProgress(call.Me().Account, static_cast<MISSION_TYPE>(mission.mission_type));
    return progress && *progress >= mission.count;
}

api::PanelMissionListReply ListOf(Call& call, const MasterDataPanelMissionGroupRow& panel)
{
    api::PanelMissionListReply reply;
    for (const auto& mission : MissionsOf(panel))
    {
        if (records::Contains(call.Me().ReceivedPanelMissions, mission->id))
            reply.received_missions.push_back({mission->id});
        else if (IsCleared(call, *mission))
            reply.unreceived_missions.push_back({mission->id});
        else
            reply.master_missions.push_back({mission->id});
    }
    return reply;
}

void Check(Call& call, const api::PanelId& send)
{
    // The row is not needed; the call is made for its refusal of a panel that may not be shown.
    ShownPanel(call, send.panel_id);
}

api::PanelMissionListReply List(Call& call, const api::PanelId& send)
{
    return ListOf(call, ShownPanel(call, send.panel_id));
}

api::PanelMissionReceiveReply Receive(Call& call, const api::PanelMissionReceiveSend& send)
{
    const MasterDataPanelMissionGroupRow& panel = OpenPanel(call, send.panel_id);
    const auto missions = MissionsOf(panel);
    std::vector<int>& received = call.Me().ReceivedPanelMissions;
    for (const int id : send.mission_ids)
    {
        // The search covers this panel's missions only, so an id that belongs to another panel is
        // passed over even if it is cleared and has a reward.
        const auto mission = FirstRow(missions, [id](const auto& row) { return row.id == id; });
        // A mission without a reward row cannot enter the receipts here, and so keeps its panel
        // from completing.
        const auto reward = Master().PanelMissionMissionRewardData().GetData(id, true);
        if (!mission || !reward || records::Contains(received, id) || !IsCleared(call, *mission))
            continue;
        Grant(call, RewardOf(*reward));
        received.push_back(id);
    }

    api::PanelMissionReceiveReply reply;
    static_cast<api::PanelMissionListReply&>(reply) = ListOf(call, panel);
    // The test for emptiness is needed because all_of is true for an empty range. Receipts from
    // earlier requests count too: with two of three missions already received, receiving the third
    // completes the panel.
    reply.is_complete = !missions.empty() && std::ranges::all_of(missions, [&](const auto& mission) {
        return records::Contains(received, mission->id);
    });
    if (!reply.is_complete)
        return reply;

    // Taken before the completion is recorded, since the panels that it opens are found by
    // comparison. If 2 and 5 are open and completing 2 opens 3, the second call gives 3 and 5, and
    // only 3 is reported as new.
    const std::vector<PacketObjectDataPanel> before = OpenPanels(call);
    call.Me().CompletedPanels.push_back(panel.id);
    // A panel whose complete_reward_id finds no row still completes and opens its followers,
    // without a prize.
    if (const auto prize = Master().PanelMissionGroupRewardData().GetData(panel.complete_reward_id, true))
        Grant(call, RewardOf(*prize));
    for (const PacketObjectDataPanel& open : OpenPanels(call))
    {
        if (!records::Locate(before, &PacketObjectDataPanel::id, open.id))
            reply.new_open_panel_ids.push_back(open);
    }
    return reply;
}

} // namespace panel_mission_routes

void AddPanelMissionRoutes(Router& router)
{
    using namespace panel_mission_routes;
    router.Add("/api/panel_mission/open_panel_ids", OpenPanelIds);
    router.Add("/api/panel_mission/check", Check);
    router.Add("/api/panel_mission/list", List);
    router.Add("/api/panel_mission/receive", Receive);
}

} // namespace server
