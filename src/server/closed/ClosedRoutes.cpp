#include "net/api/records/QuestListRecords.h"
#include "net/api/records/ShopRecords.h"
#include "server/core/Router.h"

// The features that this server does not run. Their lists are empty, and whatever would act on them is refused.
namespace server
{
namespace closed_routes
{

void AddEvents(Router& router)
{
    // No quest lends a party, and an empty list would send the player into battle with nobody.
    router.AddClosed("/api/eventquest/", {"fixed_party_list"});
}

void AddShops(Router& router)
{
    router.AddClosed("/api/", {"item/use"});
}

void AddMissions(Router& router)
{
    // Daily missions are cleared by what the player does, never by saying so.
    router.AddClosed("/api/", {"daily_mission/clear"}, code::NoMission);
}

} // namespace closed_routes

void AddClosedRoutes(Router& router)
{
    closed_routes::AddEvents(router);
    closed_routes::AddShops(router);
    closed_routes::AddMissions(router);
}

} // namespace server
