/*
 * Describes mission panels, their missions and the box that owns the list of them. Panels are
 * reached by id or by type, and are handed out as shared objects that later updates change in
 * place.
 */
#pragma once

#include "core/Core.h"
#include "engine/platform/DateTime.h"
#include "masterdata/enums/MissionTypes.h"

struct PacketObjectDataPanel;
namespace api
{
struct OpenPanelIdsReply;
struct PanelMissionListReply;
struct PanelMissionReceiveReply;
} // namespace api

// One value for each of the three mission lists in a reply: still open, cleared with the reward
// waiting, and reward taken.
enum class PANEL_MISSION_STATUS
{
    NOT_COMPLETED,
    COMPLETED,
    REWARD_ACQUIRED
};

class UserDataPanelMission
{
public:
    int mission_id = 0;
    int panel_id = 0;
    PANEL_MISSION_STATUS status = PANEL_MISSION_STATUS::NOT_COMPLETED;
};

class UserDataPanel
{
public:
    int id = 0;
    engine::DateTime closed_at;
    PANEL_TYPE panelType = PANEL_TYPE::COMMON;
    int banner_image_suffix = 0;
    bool isDeprecated = false;                       // Closed or completed, but still on screen.
    // Empty on a new panel, until a list or receive reply for that panel id fills it.
    std::vector<UserDataPanelMission> panelMissions; // By mission id.
};

// The mission panels, by id.
class UserDataPanelMissionBox
{
public:
    std::vector<Shared<UserDataPanel>> panels;

    void UpdateData(const api::OpenPanelIdsReply& reply);
    void UpdateData(const api::PanelMissionListReply& reply, int panelId);
    void UpdateData(const api::PanelMissionReceiveReply& reply, int panelId);

    const std::vector<Shared<UserDataPanel>>& GetAllPanels() const { return panels; }
    Shared<UserDataPanel> GetPanel(int panelId) const;
    // With withoutDeprecated set, a panel that is closed or completed is passed over; null means
    // no match.
    Shared<UserDataPanel> GetPanel(PANEL_TYPE panelType, bool withoutDeprecated) const;
    void RemoveDeprecatedPanels();

private:
    void AddNewPanels(const std::vector<PacketObjectDataPanel>& opened);
};
