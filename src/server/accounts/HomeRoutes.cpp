#include "server/accounts/Home.h"

#include "masterdata/tables/ShopTables.h"
#include "masterdata/tables/TextTables.h"
#include "net/api/records/AccountRecords.h"
#include "net/api/records/CollectionRecords.h"
#include "server/core/Router.h"
#include "server/multi/SuddenParty.h"
#include "server/players/Roster.h"
#include "server/shops/Sales.h"

namespace server
{
PacketObjectDataPlayer AccountOf(const Player& player, engine::DateTime now)
{
    PacketObjectDataPlayer account = player.Account;
    account.unreceived_present_count = static_cast<int>(
        std::ranges::count_if(player.Presents, [now](const auto& present) { return present.CloseAt() > now; }));
    return account;
}

api::HomeReply HomeOf(const Player& player, engine::DateTime now)
{
    return {
        .player = AccountOf(player, now),
        .characters =
            records::Map(player.Characters, [&](const auto& character) { return Describe(player, character); }),
        .equipments = player.Equipments,
        .items = player.Items,
        .active_vips = RunningCourses(player, now),
        .parties = player.Parties,
    };
}

namespace home_routes
{

api::HomeReply Home(Call& call)
{
    api::HomeReply reply = HomeOf(call.Me(), call.Now);
    reply.remain_suddenly_multi_count = RemainingSuddenHostBonuses(call, call.Me());
    reply.banner_ids =
        records::Map(MasterDataTables::Current().BannerBanner(), [](const auto& row) { return row->id; });
    // Every hint suits every player so far.
    reply.banner_conquest_ids =
        records::Map(MasterDataTables::Current().BannerConquest(), [](const auto& row) { return row->id; });
    return reply;
}

// The tutorial comes before the sign-up, so its party is lent and nothing of it is kept.
api::HomeReply TutorialHome(Call& call)
{
    return HomeOf(MakePlayer(call, "tutorial", 0, "", call.Tables.Start.tutorial_party), call.Now);
}

api::RealTimeInfoReply RealTimeInfo(Call& call)
{
    return {AccountOf(call.Me(), call.Now)};
}

api::InfoListReply Notices(Call& call)
{
    std::vector<NoticeRow> shown = call.Tables.Notices;
    std::erase_if(shown, [](const NoticeRow& notice) { return !notice.at_login; });
    return {records::Map(shown, [&](const NoticeRow& notice) {
        return api::Info{notice.id, engine::Format("{}/notices/{}", call.BaseUrl, notice.id)};
    })};
}

api::ConversationOpenListReply OpenConversations(Call& call)
{
    api::ConversationOpenListReply reply;
    for (const ConversationRow& conversation : call.Tables.Conversations)
    {
        if (const auto info = Master().ConversationInfoData().GetData(conversation.id, true))
            reply.open_list.push_back({conversation.id, conversation.id, info->call_id});
    }
    return reply;
}

api::ConversationDetailReply Conversation(Call& call, const api::ConversationDetailSend& send)
{
    return {Found(records::Locate(call.Tables.Conversations, &ConversationRow::id, send.conversation_info_id),
                  "There is no such conversation.")
                .commands};
}

} // namespace home_routes

void AddHomeRoutes(Router& router)
{
    using namespace home_routes;
    router.Add("/api/home/home", Home);
    router.Add("/api/player/real_time_info", RealTimeInfo);
    router.Add("/api/tutorial/home", TutorialHome, Access::Device);
    router.Add("/api/info/list", Notices, Access::Device);
    router.Add("/api/conversation/open_list", OpenConversations, Access::Device);
    router.Add("/api/conversation/list", Conversation, Access::Device);
}

} // namespace server
