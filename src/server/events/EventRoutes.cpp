#include "net/api/records/QuestListRecords.h"
#include "server/core/Router.h"
#include "server/events/EventStanding.h"

namespace server
{
namespace event_routes
{

// The limited-time events that the quest menu asks about at once.
api::LargeScaleEventOpenListReply OpenEvents(Call&)
{
    return {{EventTerms::Of(QuestKind::Raid).Id},
            {EventTerms::Of(QuestKind::Ranking).Id},
            {EventTerms::Of(QuestKind::DefenceRaid).Id}};
}

} // namespace event_routes

void AddEventRoutes(Router& router)
{
    router.Add("/api/eventquest/large_scale_event_list_open_ids", event_routes::OpenEvents);
    AddRaidRoutes(router);
    AddRankingRoutes(router);
    AddDefenceRaidRoutes(router);
    AddArenaRoutes(router);
}

} // namespace server
