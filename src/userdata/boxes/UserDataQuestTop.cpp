/*
 * Copies the quest menu's banners and the ids of the open large-scale events from their replies,
 * and each update replaces the earlier lists whole.
 */
#include "userdata/boxes/UserDataQuestTop.h"

#include "net/api/records/QuestListRecords.h"
#include "net/api/records/RecordLists.h"

void UserDataQuestTop::UpdateData(const api::QuestTopReply& reply)
{
    Banners = records::Map(reply.banners, [](const auto& banner) { return Banner{banner.icon_id, banner.position}; });
}

void UserDataLargeScaleEventOpenList::UpdateData(const api::LargeScaleEventOpenListReply& reply)
{
    raid_ids = reply.raid_ids;
    vsraid_ids = reply.vsraid_ids;
    defence_raid_ids = reply.defence_raid_ids;
}
