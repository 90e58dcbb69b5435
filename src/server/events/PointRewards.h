#pragma once

#include "net/api/records/CommonRecords.h"
#include "server/events/EventStanding.h"

namespace server
{

// The point rewards of a raid or a ranking event: reached by the points, received once each.
namespace point_rewards
{

std::vector<int> Unreceived(Call& call, const EventTerms& terms);
api::PointRewardListReply List(Call& call, const EventTerms& terms);
// Grants those of the ids that are reached and not yet received; the others are passed by.
api::PointRewardReceiveReply Receive(Call& call, const EventTerms& terms, const std::vector<int>& ids);

} // namespace point_rewards
} // namespace server
