#include "engine/platform/Signature.h"
#include "masterdata/tables/ShopTables.h"
#include "net/api/records/ChargeRecords.h"
#include "net/api/records/StoreReceipt.h"
#include "server/core/Router.h"
#include "server/players/Belongings.h"

#include <algorithm>
#include <utility>
#include <vector>

// The game server's side of the store's purchases: no money changes hands, but receipts, age, monthly limit and orders
// are checked and kept as for a real store. The store is a party of its own, and a receipt counts only with the store's
// signature, which the key that this server holds can check and not make.
namespace server
{
namespace charge_routes
{

constexpr int EarliestBirthYear = 1900;
constexpr size_t LongestOrderId = 100;

struct AgeLimit
{
    int BelowAge;
    int MonthlyYen;
};

constexpr AgeLimit AgeLimits[] = {{16, 5000}, {20, 20000}};

std::string ThisMonth(const Call& call)
{
    return call.Now.ToString("yyyy-MM");
}

int AgeOf(Call& call)
{
    Require(!call.Me().BirthDate.empty(), code::NoBirthDate, "The birth date is not known.");
    const engine::DateTime birth = api::TimeOrEarliest(call.Me().BirthDate);
    const int years = call.Now.Year() - birth.Year();
    return birth.AddYears(years) > call.Now ? years - 1 : years;
}

bool FitsLimit(Call& call, int price)
{
    const int age = AgeOf(call);
    const auto limit = std::ranges::find_if(AgeLimits, [age](const AgeLimit& entry) { return age < entry.BelowAge; });
    return limit == std::end(AgeLimits) || price <= limit->MonthlyYen - call.Me().MonthlyCharges[ThisMonth(call)];
}

// The store listens beside this server, on the host by which the client reached it.
std::string StoreUrl(const Call& call)
{
    const std::string& base = call.BaseUrl;
    const size_t schemeEnd = base.find("://");
    const size_t hostStart = schemeEnd == std::string::npos ? 0 : schemeEnd + 3;
    const std::string authority = base.substr(hostStart, base.find('/', hostStart) - hostStart);
    const size_t bracket = authority.rfind(']');
    const size_t colon = authority.rfind(':');
    const bool hasPort = colon != std::string::npos && (bracket == std::string::npos || colon > bracket);
    return engine::Format("http://{}:{}", hasPort ? authority.substr(0, colon) : authority, call.Operation.StorePort);
}

void SetBirthDate(Call& call, const api::ChargeSend& send)
{
    const auto birth = engine::DateTime::Parse(engine::Format("{:04}-{:02}-{:02}", send.year, send.month, send.day));
    Require(birth && send.year >= EarliestBirthYear && *birth <= call.Now, code::BadRequest, "That is no birth date.");
    // It is asked for once: a second answer would be a way round the limit.
    if (call.Me().BirthDate.empty())
        call.Me().BirthDate = birth->ToString();
}

// The turns of its player's and its address's paces, and the places of the minute's orders of all players, that one
// verify has taken, one of each for each new order; given back unless the verify is answered, since a refused verify
// credits nothing.
class OrderTurns
{
public:
    explicit OrderTurns(Call& call)
        : _Call(call), _Player(call.Me().Account.id), _Party(call.Party()), _InTheMinute(_Party.WithAccount(_Player))
    {
    }
    OrderTurns(const OrderTurns&) = delete;
    OrderTurns& operator=(const OrderTurns&) = delete;
    ~OrderTurns()
    {
        while (!_Taken.empty())
            GiveBackLast();
    }

    // One more order, within the player's pace and, unless the player was idle, its address's; and within its share of
    // the minute's orders, whose refusal spends nothing of the paces.
    bool Take()
    {
        const Allowance::Turn turn = _Call.Bounds.OrdersPerPlayer.TakeAfterIdle(_Player, _Call.Seconds());
        if (turn == Allowance::Turn::Refused)
            return false;
        const bool paced = _Call.Bounds.Orders.Take(_Party, _Call.Seconds());
        const uint64_t place = paced || turn == Allowance::Turn::TakenAfterIdle
                                   ? _Call.Bounds.OrdersThisMinute.Take(_InTheMinute, _Call.Seconds())
                                   : 0;
        if (place == 0)
        {
            _Call.Bounds.OrdersPerPlayer.GiveBack(_Player, turn, _Call.Seconds());
            if (paced)
                _Call.Bounds.Orders.GiveBack(_Party);
            return false;
        }
        _Taken.push_back({turn, paced, place});
        return true;
    }
    // For a turn taken for an order that another request credited in the meantime.
    void GiveBackLast()
    {
        const Taken taken = _Taken.back();
        _Taken.pop_back();
        _Call.Bounds.OrdersThisMinute.GiveBack(taken.Place);
        _Call.Bounds.OrdersPerPlayer.GiveBack(_Player, taken.Turn, _Call.Seconds());
        if (taken.Paced)
            _Call.Bounds.Orders.GiveBack(_Party);
    }
    // The verify is answered: its turns are spent.
    size_t Keep() { return std::exchange(_Taken, {}).size(); }

private:
    struct Taken
    {
        Allowance::Turn Turn;
        bool Paced;
        uint64_t Place;
    };

    Call& _Call;
    const std::string _Player;
    const Party _Party;
    const Party _InTheMinute;
    std::vector<Taken> _Taken;
};

// Whether the purchase was answered. One that its player's or its address's pace leaves out is not named in the reply,
// so that the game keeps its order open and hands it in again later.
bool Credit(Call& call, const api::ChargePurchase& purchase, OrderTurns& turns, api::ChargeReply& reply)
{
    const auto& product = Found(Master().GetShopProductByProductId(purchase.product_id), "There is no such product.");
    Require(!purchase.order_id.empty() && purchase.order_id.size() <= LongestOrderId, code::BadRequest,
            "The order has no usable id.");
    Require(engine::IsSignedBy(call.Operation.StorePublicKey, purchase.data, purchase.signature), code::NotAllowed,
            "The store did not sign this order.");
    api::StoreReceipt receipt;
    Require(ReadStrictly(purchase.data, receipt) && receipt.order_id == purchase.order_id &&
                receipt.product_id == purchase.product_id,
            code::NotAllowed, "The receipt is of another order.");
    Player& player = call.Me();
    // Refused before the order is taken, so that the receipt still counts for the account that it was sold for.
    Require(receipt.account == player.Account.id, code::NotAllowed, "The order was sold for another account.");

    // An order credited before adds nothing, and is answered whatever the paces.
    const bool mayBeNew = !call.Store.HasOrder(purchase.order_id);
    if (mayBeNew && !turns.Take())
        return false;
    const bool isNew = call.Store.AddOrder(player.Account.id, purchase.order_id);
    reply.verified.push_back({purchase.order_id, purchase.product_id, !isNew});
    if (!isNew)
    {
        // Credited by another request in the meantime.
        if (mayBeNew)
            turns.GiveBackLast();
        return true;
    }

    Require(FitsLimit(call, product.price), code::NotAllowed, "The monthly limit is reached.");
    AddUpTo(player.MonthlyCharges[ThisMonth(call)], product.price);
    AddUpTo(player.Account.paid_coin, product.additional_paid_coin);
    AddUpTo(player.Account.free_coin, product.additional_free_coin);
    reply.added_paid_coin += product.additional_paid_coin;
    reply.added_free_coin += product.additional_free_coin;
    return true;
}

// The game hands in every order that it holds open, and holds at most one of each product that the store sells: a
// verify's receipts beyond those are left out of the reply, and so stay open for the next.
size_t MostReceiptsAVerify()
{
    return Master().ShopSapphire().size();
}

// Credits the receipts that the paces and the minute's orders allow, in order, and leaves the rest open. When they
// allow none of those that it names, the whole verify is answered as busy, which the game takes for a failure to try
// again, not a refusal: it keeps every order open, where a refused verify would have it finish them all.
void Verify(Call& call, const std::vector<api::ChargePurchase>& purchases, api::ChargeReply& reply)
{
    OrderTurns turns(call);
    const size_t most = std::min(purchases.size(), MostReceiptsAVerify());
    for (size_t index = 0; index < most; ++index)
    {
        if (!Credit(call, purchases[index], turns, reply))
            break;
    }
    if (reply.verified.empty() && !purchases.empty())
        throw Refusal{code::Busy,
                      "This player, its address or all players together have bought much of late; the orders stay "
                      "open for later.",
                      status::Unavailable};
    turns.Keep();
}

api::ChargeReply Charge(Call& call, const api::ChargeSend& send)
{
    api::ChargeReply reply;
    if (send.action == "age")
    {
        SetBirthDate(call, send);
    }
    else if (send.action == "limit")
    {
        reply.limits =
            records::Map(send.prices, [&](int price) { return api::ChargeLimit{price, FitsLimit(call, price)}; });
        Require(call.Operation.StorePort != 0, code::NotOpen, "No store sells here.");
        reply.store = {StoreUrl(call), call.Me().Account.id};
    }
    else
    {
        Require(send.action == "verify", code::BadRequest, "There is no such action.");
        Verify(call, send.purchases, reply);
    }
    reply.age = AgeOf(call);
    reply.free_coin = call.Me().Account.free_coin;
    reply.paid_coin = call.Me().Account.paid_coin;
    return reply;
}

} // namespace charge_routes

void AddChargeRoutes(Router& router)
{
    router.Add("/api/charge", charge_routes::Charge);
}

} // namespace server
