/*
 * Serves the gacha list, the rates page and the draws. Each request for one gacha starts from
 * PlanOf, which fixes price, number of draws and lottery group for the player's current step;
 * LotteryOf and SpecialRatesOf then find the rates, so the page and the draw use the same ones.
 * Execute checks that the gacha is open, takes the payment, draws, hands out each character
 * through Give, and last records the draw and moves the step on.
 */
#include "core/Defines.h"
#include "masterdata/tables/CharacterTables.h"
#include "masterdata/tables/ShopTables.h"
#include "net/api/records/ShopRecords.h"
#include "server/core/Router.h"
#include "server/players/Belongings.h"
#include "server/players/Roster.h"
#include "server/shops/Lottery.h"
#include "server/shops/Sales.h"

// The gacha: its list, its rates and its draws. The lotteries are the server's own table; the master data holds
// only the prices.
namespace server
{
namespace gacha_routes
{

constexpr int ElevenDraw = 11;
// From this rarity up a duplicate gives OrbsOfFinest orbs; below it, one.
constexpr int FinestRarity = 5;
constexpr int OrbsOfFinest = 3;
constexpr const char* BonusMessage = "ガチャのおまけ";

const LotteryRow& LotteryOf(const Call& call, const GachaPlan& plan)
{
    return Found(call.Tables.FindLottery(plan.GroupId), "The gacha has no lottery.");
}

// The 11th character of an 11-draw has rates of its own, where the lottery gives them.
const PacketObjectDataRarityLottery& SpecialRatesOf(const LotteryRow& lottery, const GachaPlan& plan)
{
    // Static because the function returns a reference to it. Execute finds no rate in it and makes
    // every draw a common one.
    static const PacketObjectDataRarityLottery none;
    return plan.Times == ElevenDraw ? lottery.special_rarities : none;
}

api::GachaShopListReply List(Call& call)
{
    api::GachaShopListReply reply;
    // Must come before the shop states are read: ShopStateOf shows a rank pack as closed until its
    // sale period has been started.
    OpenRankPackSales(call, call.Me());
    for (const auto& gacha : Master().GachaV2Gacha())
        reply.gachas.push_back(GachaStateOf(call, call.Me(), *gacha));
    for (const auto& article : Master().ShopArticle())
        reply.shops.push_back(ShopStateOf(call, call.Me(), *article));
    reply.active_vips = RunningCourses(call.Me(), call.Now);
    return reply;
}

api::LotteryListReply LotteryList(Call& call, const api::GachaId& send)
{
    // A step gacha shows the rates of the step that the player would draw next, so the answer can
    // change after a draw.
    const GachaPlan plan = PlanOf(call.Me(), send.gacha_id);
    const LotteryRow& lottery = LotteryOf(call, plan);
    const PacketObjectDataRarityLottery& special = SpecialRatesOf(lottery, plan);
    return {
        .rarity_lottery_list = lottery.rarities,
        .special_rarity_lottery_list = special,
        .lottery_list = Lottery(lottery, lottery.rarities).Chances(),
        .special_lottery_list = Lottery(lottery, special).Chances(),
    };
}

// By the client's own rules: a single draw takes a ticket whenever the player has one, an 11-draw only when the
// gacha takes nothing else; a paid-only gacha counts bought currency alone, any other spends the free first.
void PayFor(Player& player, const GachaPlan& plan)
{
    const MasterDataGachaV2GachaRow& gacha = *plan.Gacha;
    const int tickets = static_cast<int>(Holding(player, MATERIAL_TYPE::ITEM, gacha.ticket_item_id));
    const bool hasTicket = gacha.ticket_item_id != 0 && tickets > 0;
    if ((plan.Times == 1 && hasTicket) || gacha.is_ticket_only)
    {
        Require(gacha.ticket_item_id != 0, code::CannotPay, "The gacha takes tickets but names none.");
        // One ticket for each character drawn: an 11-draw of a ticket-only gacha costs 11.
        return Pay(player, MasterMaterial{static_cast<int>(MATERIAL_TYPE::ITEM), gacha.ticket_item_id, plan.Times});
    }
    if (Master().GetGachaV2IsPaidOnlyByIdentityId(gacha.identity_id))
    {
        // Checked before the subtraction, so the balance cannot fall below 0.
        Require(player.Account.paid_coin >= plan.CoinCount, code::CannotPay, "Not enough bought premium currency.");
        player.Account.paid_coin -= plan.CoinCount;
        return;
    }
    PayCoins(player, plan.CoinCount);
}

// A character of an identity that the player owns gives its orb and a point of luck instead.
api::GachaResult Give(Call& call, int characterId)
{
    const MasterDataCharacterRow& drawn = Found(Master().CharacterData().GetData(characterId), "No such character.");
    // Compares identities, not character ids, so an owned character in another form of the same
    // identity still counts as a duplicate.
    auto* owned = records::Locate(
        call.Me().Characters, [](const auto& character) { return FormOf(character).identity_id; }, drawn.identity_id);
    if (!owned)
    {
        // Added at once, so a second copy later in the same 11-draw is already treated as a
        // duplicate.
        AddCharacter(call, call.Me(), {.character_id = characterId});
        return {characterId, true, {}};
    }
    PacketObjectDataCharacterBody& body = owned->character;
    AddUpTo(body.add_luck, 1, DEFINES::CHARACTER_MAX_LUCK);
    ++body.duplicate_point.current;
    ++body.duplicate_point.total;
    // The orb has the drawn character's element. A rarity of 5 gives 3 orbs, a rarity of 4 gives
    // 1.
    const Reward orb{static_cast<int>(MATERIAL_TYPE::ORB), drawn.element_id(),
                     drawn.rare >= FinestRarity ? OrbsOfFinest : 1};
    Grant(call, orb);
    return {characterId, false, {{orb.material_type, orb.material_id, orb.count}}};
}

api::GachaExecuteReply Execute(Call& call, const api::GachaId& send)
{
    Player& player = call.Me();
    // Taken once, before anything changes, so payment, rates, bonus and the next step all belong
    // to the same step.
    const GachaPlan plan = PlanOf(player, send.gacha_id);
    Require(GachaStateOf(call, player, *plan.Gacha).can_exec, code::NotOpen, "The gacha cannot be drawn now.");
    PayFor(player, plan);

    const LotteryRow& lottery = LotteryOf(call, plan);
    const Lottery common(lottery, lottery.rarities);
    const PacketObjectDataRarityLottery& specialRates = SpecialRatesOf(lottery, plan);
    const bool hasSpecial = !Lottery::IsEmpty(specialRates);
    api::GachaExecuteReply reply;
    for (int draw = 0; draw < plan.Times; ++draw)
    {
        // Only the last draw uses the special rates: with 11 draws, the one where `draw` is 10.
        const bool isSpecial = hasSpecial && draw == plan.Times - 1;
        const int characterId = isSpecial ? Lottery(lottery, specialRates).Draw(call.Dice) : common.Draw(call.Dice);
        reply.result.push_back(Give(call, characterId));
    }

    // Given once per execution, not once per character.
    for (const auto& bonus : Master().GetGachaV2GachaAddRewards(plan.AddGroupId))
        AddPresent(player, RewardOf(*bonus), BonusMessage, call.Now, PresentLifetime);
    // Counts executions, not characters: an 11-draw uses up one of the gacha's limit, which
    // GachaStateOf reads from here.
    ++player.GachaDraws[plan.Gacha->id];
    if (plan.Step != 0)
        player.GachaSteps[plan.Gacha->id] = plan.IsLastStep ? 1 : plan.Step + 1;
    return reply;
}

} // namespace gacha_routes

void AddGachaRoutes(Router& router)
{
    using namespace gacha_routes;
    router.Add("/api/gacha_shop/v2/list", List);
    router.Add("/api/gacha_shop/v2/lottery_list", LotteryList);
    router.Add("/api/gacha/v2/execute", Execute);
}

} // namespace server
