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

api::ShopBuyReply Buy(Call& call, const api::ShopBuySend& send)
{
    Player& player = call.Me();
    Require(send.quantity == 1, code::BadRequest, "Articles are bought one at a time.");
    const MasterDataShopArticleRow& article =
        Found(Master().ShopArticleData().GetData(send.article_id, true), "There is no such article.");
    Require(!article.is_vip, code::NotOpen, "Courses are not sold here.");
    Require(ShopStateOf(call, player, article).can_exec, code::ShopClosed, "The article is sold out.");
    Require(player.Account.paid_coin >= article.payment_amount, code::CannotPay, "Not enough bought premium currency.");

    player.Account.paid_coin -= article.payment_amount;
    for (const auto& content : Master().ShopContent())
    {
        if (content->article_id == article.id)
            AddPresent(player, RewardOf(*content), PurchaseMessage, call.Now, PresentLifetime);
    }
    ++player.ShopPurchases[article.id];
    return {.result = "OK"};
}

} // namespace shop_routes

void AddShopRoutes(Router& router)
{
    router.Add("/api/shop/buy", shop_routes::Buy);
}

} // namespace server
