#pragma once

#include "net/api/records/DefenceRaidRecords.h"
#include "server/events/EventStanding.h"

namespace server
{

// The point box of a defence raid: a finite number of pieces of each prize per loop, some capped over all loops, bought
// chest by chest with contribution points. The player may start a fresh loop once every featured prize is drawn out.
namespace defence_raid_box
{

// The most chests that one draw opens, as the box menu offers them.
constexpr int MostChestsPerDraw = 10;

// `groupId` is the box group, as the box list and the reset name the box.
api::BoxListReply List(Call& call, const EventTerms& terms, int groupId);
// `boxId` is the box record, as the draw names it.
api::BoxExecuteReply Draw(Call& call, const EventTerms& terms, const api::BoxExecuteSend& send);
void Reset(Call& call, const EventTerms& terms, int groupId);

} // namespace defence_raid_box
} // namespace server
