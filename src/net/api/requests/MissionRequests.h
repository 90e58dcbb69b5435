/*
 * Declares the requests that check, list, receive and clear missions, in separate groups for
 * ordinary, daily and panel missions. A caller fills the send record, and the reply is parsed into
 * the receive record. In the ordinary and daily groups, receiving rewards answers with the same
 * record type as listing, so one merge step can take either answer. Two ordinary mission requests
 * also tighten the parsing by demanding a member that their readers depend on.
 */
#pragma once

#include "net/api/ApiRequest.h"
#include "net/api/records/MissionRecords.h"

class PacketObjectMissionCheck : public ApiRequest<"/api/mission/check", api::Empty, api::Empty>
{
};

class PacketObjectMissionList : public ApiRequest<"/api/mission/list", api::Empty, api::MissionListReply>
{
protected:
    // A mission not yet cleared shows the time it has left, which without its end would read as long over.
    bool _ParseFromJson(const engine::Json& json) override
    {
        // The base parse runs first, and its failure skips the member check. An answer that parses
        // but lacks an end time is refused as a whole.
        return ApiRequest::_ParseFromJson(json) && HasMembers(json, {"master_missions[].closed_at"});
    }
};

class PacketObjectMissionReceive : public ApiRequest<"/api/mission/receive", api::MissionIds, api::MissionListReply,
                                                     packet::Auth | packet::Transaction>
{
protected:
    // The list that comes back is shown as the mission list is.
    bool _ParseFromJson(const engine::Json& json) override
    {
        // Repeats the check of PacketObjectMissionList, because the two classes share a reply
        // record but no base that holds the check. A member newly required there is needed here as
        // well.
        return ApiRequest::_ParseFromJson(json) && HasMembers(json, {"master_missions[].closed_at"});
    }
};

class PacketObjectMissionClear : public ApiRequest<"/api/mission/clear", api::MissionIds, api::Empty>
{
};

class PacketObjectDailyMissionCheck : public ApiRequest<"/api/daily_mission/check", api::Empty, api::Empty>
{
};

class PacketObjectDailyMissionList
    : public ApiRequest<"/api/daily_mission/list", api::Empty, api::DailyMissionListReply>
{
};

class PacketObjectDailyMissionReceive
    : public ApiRequest<"/api/daily_mission/receive", api::MissionIds, api::DailyMissionListReply,
                        packet::Auth | packet::Transaction | packet::ProcessError>
{
};

class PacketObjectDailyMissionClear : public ApiRequest<"/api/daily_mission/clear", api::MissionIds, api::Empty>
{
};

class PacketObjectOpenPanelIDs
    : public ApiRequest<"/api/panel_mission/open_panel_ids", api::Empty, api::OpenPanelIdsReply>
{
};

class PacketObjectPanelMissionCheck : public ApiRequest<"/api/panel_mission/check", api::PanelId, api::Empty>
{
};

class PacketObjectPanelMissionList
    : public ApiRequest<"/api/panel_mission/list", api::PanelId, api::PanelMissionListReply>
{
};

class PacketObjectPanelMissionReceive
    : public ApiRequest<"/api/panel_mission/receive", api::PanelMissionReceiveSend, api::PanelMissionReceiveReply,
                        packet::Auth | packet::Transaction>
{
};
