#include "masterdata/tables/ItemTables.h"
#include "net/api/records/ShopRecords.h"
#include "server/core/Router.h"
#include "server/players/Belongings.h"
#include "server/players/Roster.h"

// The item exchange: offers whose rewards go to the present box for the materials that the game asks for them.
namespace server
{
namespace exchange_routes
{

constexpr int MostAtOnce = 99;

bool IsOpen(const Call& call, const ExchangeRow& offer)
{
    return offer.closed_at == api::NoTime || call.Now < engine::DateTime::ParseOr(offer.closed_at);
}

int Taken(Player& player, const ExchangeRow& offer)
{
    const auto taken = player.Exchanges.find(offer.id);
    return taken == player.Exchanges.end() ? 0 : taken->second;
}

// An offer that is closed or whose stock is gone is not listed, and cannot be taken.
api::ChangeItemListReply List(Call& call)
{
    api::ChangeItemListReply reply;
    for (const ExchangeRow& offer : call.Tables.Exchanges)
    {
        const int left = offer.stock - Taken(call.Me(), offer);
        if (!IsOpen(call, offer) || !Master().ChangeItemChangeItemData().GetData(offer.id) ||
            (offer.stock > 0 && left <= 0))
            continue;
        reply.change_items.push_back({offer.id, offer.closed_at, offer.stock > 0 ? left : 0, true});
    }
    return reply;
}

// Materials of other kinds are not asked for by the game, and so not taken here either.
bool IsPaidFor(const MasterMaterial& material)
{
    const MATERIAL_TYPE type = material.MaterialType();
    return type == MATERIAL_TYPE::ITEM || type == MATERIAL_TYPE::ORB || type == MATERIAL_TYPE::GOLD;
}

void Change(Call& call, const api::ChangeItemSend& send)
{
    const auto offer = std::ranges::find(call.Tables.Exchanges, send.change_item_id, &ExchangeRow::id);
    const auto reward = Master().ChangeItemChangeItemData().GetData(send.change_item_id);
    Require(offer != call.Tables.Exchanges.end() && reward && IsOpen(call, *offer), code::ExchangeClosed,
            "The offer is not open.");
    Require(send.time >= 1 && send.time <= MostAtOnce, code::NotAllowed, "That is not a number of exchanges.");
    Player& player = call.Me();
    const int taken = Taken(player, *offer);
    Require(offer->stock == 0 || send.time <= offer->stock - taken, code::ExchangeClosed, "The stock is gone.");

    for (const auto& material : Master().GetChangeItemRequireMaterials(offer->id))
    {
        if (IsPaidFor(*material))
            Pay(player, *material, send.time);
    }
    player.Exchanges[offer->id] = taken + send.time;
    Reward given = RewardOf(*reward);
    given.count *= send.time;
    AddPresent(player, given, "交換所", call.Now, PresentLifetime);
}

} // namespace exchange_routes

void AddExchangeRoutes(Router& router)
{
    router.Add("/api/change_item/list", exchange_routes::List);
    router.Add("/api/change_item/change", exchange_routes::Change);
}

} // namespace server
