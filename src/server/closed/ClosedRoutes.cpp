#include "net/api/records/ArenaRecords.h"
#include "net/api/records/MissionRecords.h"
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

    router.AddEmpty<api::ArenaWorldListReply>("/api/vsplayer/world_list");
    router.AddClosed("/api/vsplayer/", {"list", "start", "finish", "stamina_recovery", "reward_check", "reward_count",
                                        "reward_list", "reward_receive", "before_reward_count", "before_reward_list",
                                        "before_reward_receive", "now_ranking_list", "before_ranking_list",
                                        "now_ranking_point_detail", "before_ranking_point_detail"});

}

void AddShops(Router& router)
{
    router.AddClosed("/api/", {"item/use"});
}

void AddMissions(Router& router)
{
    router.AddEmpty<api::Empty>("/api/mission/check");
    router.AddEmpty<api::MissionListReply>("/api/mission/list");
    router.AddEmpty<api::Empty>("/api/daily_mission/check");
    router.AddEmpty<api::DailyMissionListReply>("/api/daily_mission/list");
    router.AddEmpty<api::OpenPanelIdsReply>("/api/panel_mission/open_panel_ids");
    router.AddClosed("/api/", {"mission/receive", "mission/clear", "daily_mission/receive", "daily_mission/clear"},
                     code::NoMission);
    router.AddClosed("/api/panel_mission/", {"check", "list", "receive"}, code::NoMission);
    router.AddClosed("/api/book/", {"list", "limitbreak_character_list"});
}

void AddLinksAndMultiplayer(Router& router)
{
    router.AddClosed("/auth/", {"email/register", "email/migrate", "velmarmembers/migrate"}, code::NotOpen,
                     Access::Anyone);
    router.AddClosed("/api/velmarmembers/", {"connect", "status"});
    router.AddClosed("/api/", {"suddenly_multi/home", "suddenly_multi/finish", "player/suddenly_multi_search"});
}

} // namespace closed_routes

void AddClosedRoutes(Router& router)
{
    closed_routes::AddEvents(router);
    closed_routes::AddShops(router);
    closed_routes::AddMissions(router);
    closed_routes::AddLinksAndMultiplayer(router);
}

} // namespace server
