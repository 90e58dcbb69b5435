#include "masterdata/tables/MissionTables.h"
#include "masterdata/tables/ShopTables.h"
#include "net/api/records/ShopRecords.h"
#include "server/core/Router.h"
#include "server/players/Belongings.h"
#include "server/players/Roster.h"
#include "server/shops/Sales.h"

// The shop's packs, bought with bought premium currency; what they hold goes to the present box.
namespace server
{
namespace shop_routes
{

constexpr const char* PurchaseMessage = "ショップでのお買い上げ";
// A course raises luck for this long.
constexpr int CourseDays = 30;

void SendContents(Call& call, const MasterDataShopArticleRow& article)
{
    for (const auto& content : Master().ShopContent())
    {
        if (content->article_id == article.id)
            AddPresent(call.Me(), RewardOf(*content), PurchaseMessage, call.Now, PresentLifetime);
    }
}

// The VIP login bonus that holds the course's daily presents, if it has any.
Shared<MasterDataLoginBonusLoginBonusRow> DailyPresentsOf(const Call& call, int articleId)
{
    const VipCourseRow* course = records::Locate(call.Tables.VipCourses, &VipCourseRow::article_id, articleId);
    return course ? Master().LoginBonusLoginBonusData().GetData(course->login_bonus_id, true) : nullptr;
}

// A course is bought with bought premium currency too, once at a time: another while it runs would be paid for
// nothing.
api::ShopBuyReply BuyCourse(Call& call, const MasterDataShopArticleRow& article)
{
    Player& player = call.Me();
    const auto running = RunningCourses(player, call.Now);
    Require(std::ranges::none_of(running, [&](const auto& course) { return course.id == article.id; }),
            code::NotAllowed, "The course is still running.");
    Require(ShopStateOf(call, player, article).can_exec, code::ShopClosed, "The course is not on sale.");
    Require(player.Account.paid_coin >= article.payment_amount, code::CannotPay, "Not enough bought premium currency.");

    player.Account.paid_coin -= article.payment_amount;
    std::erase_if(player.VipCourses, [&](const auto& course) { return course.id == article.id; });
    const auto dailyPresents = DailyPresentsOf(call, article.id);
    player.VipCourses.push_back({.id = article.id,
                                 .luck_remain_time = call.Now.AddDays(CourseDays).ToString(),
                                 .login_bonus_remain_count = dailyPresents ? CourseLoginDays(*dailyPresents) : 0});
    ++player.ShopPurchases[article.id];
    SendContents(call, article);
    // The purchase brings the first day's present at once; a course bought again starts its days over.
    if (dailyPresents)
    {
        player.LoginBonuses.erase(dailyPresents->id);
        GiveCourseDay(call, *dailyPresents);
    }
    return {.result = "OK", .active_vips = RunningCourses(player, call.Now)};
}

api::ShopBuyReply Buy(Call& call, const api::ShopBuySend& send)
{
    Player& player = call.Me();
    Require(send.quantity == 1, code::BadRequest, "Articles are bought one at a time.");
    const MasterDataShopArticleRow& article =
        Found(Master().ShopArticleData().GetData(send.article_id, true), "There is no such article.");
    OpenRankPackSales(call, player);
    if (article.is_vip)
        return BuyCourse(call, article);
    Require(ShopStateOf(call, player, article).can_exec, code::ShopClosed, "The article is sold out.");
    Require(player.Account.paid_coin >= article.payment_amount, code::CannotPay, "Not enough bought premium currency.");

    player.Account.paid_coin -= article.payment_amount;
    SendContents(call, article);
    ++player.ShopPurchases[article.id];
    return {.result = "OK"};
}

} // namespace shop_routes

void AddShopRoutes(Router& router)
{
    router.Add("/api/shop/buy", shop_routes::Buy);
}

} // namespace server
