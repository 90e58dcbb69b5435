/*
 * Tests the gachas, packs and courses that the server sells: what a draw or purchase costs, what
 * it gives and when it is on offer. Most tests set the player's currency through debug requests,
 * draw or buy through the API, and compare the home reply, shop list and present box before and
 * after. The packed tables are loaded once for the suite and supply each character's rarity and
 * the rates to compare with. The tests of timed offers also move the server's clock, which calls
 * for a new sign-in. One test skips the server and rolls the lottery directly.
 */
#include "masterdata/tables/CharacterTables.h"
#include "net/api/records/CollectionRecords.h"
#include "net/api/records/DebugRecords.h"
#include "net/api/records/ShopRecords.h"
#include "server/PackedServerTables.h"
#include "server/ServerProcess.h"
#include "server/core/Refusal.h"
#include "server/shops/Lottery.h"

#include <map>

namespace server_gacha_test
{
// The numbers up to StarterPack are ids that the requests carry: an item, five gachas and a shop
// article.
constexpr int Ticket = 48;
constexpr int Eleven = 102;
constexpr int Single = 101;
constexpr int StepUp = 201;
constexpr int TicketOnly = 301;
constexpr int PaidOnly = 401;
constexpr int StarterPack = 1;
constexpr int VipFreeArticle = 999;
constexpr int VipCourse = 4;
// Not a count but the login bonus id under which a login reply lists the course's present.
constexpr int VipDailyPresents = 2;
constexpr int RankPack = 2;
constexpr int RankPackRank = 10;

// The packed tables, with the questions that these tests ask of them.
struct PackedTables : PackedServerTables
{
    // The row is used without a check, so the id must be in the character table.
    int RarityOf(int characterId) const { return Master.CharacterData().GetData(characterId)->rare; }
};

class ServerGacha : public ServerProcess
{
protected:
    // Built once for all the tests of the suite, which only read from it.
    static void SetUpTestSuite() { Packed = std::make_unique<PackedTables>(); }
    static void TearDownTestSuite() { Packed.reset(); }

    // A debug grant cannot take currency away: a `free` below what the player has leaves it as it is.
    void SetCoins(int free, int paid)
    {
        // One copy of the player serves both differences. With 120 free coins, SetCoins(300, 400)
        // asks for 180 more.
        const auto player = *Home().player;
        Ask("/api/debug/money", api::DebugQuantity{free - player.free_coin});
        Ask("/api/debug/add_paid_coin", api::DebugQuantity{paid - player.paid_coin});
    }
    // Without a transaction name a draw is a new one each time. Giving the same name twice asks
    // for the stored answer.
    api::GachaExecuteReply Draw(int gachaId, const std::string& transaction = "")
    {
        return Ask<api::GachaExecuteReply>("/api/gacha/v2/execute", api::GachaId{gachaId}, transaction);
    }
    // Uses Post and not Ask, since here the error code is the result that is wanted.
    std::string Refusal(int gachaId) { return Post("/api/gacha/v2/execute", api::GachaId{gachaId}).Code(); }
    // An unlisted gacha marks the test as failed but does not stop it, and the blank state
    // returned lets the remaining checks run.
    PacketObjectDataGacha StateOf(int gachaId)
    {
        for (const auto& gacha : Ask<api::GachaShopListReply>("/api/gacha_shop/v2/list").gachas)
            if (gacha.gacha_id == gachaId)
                return gacha;
        ADD_FAILURE() << "gacha " << gachaId << " is not listed";
        return {};
    }
    // An item that is not in the list counts as 0, so a used-up ticket reads the same whether or
    // not its row remains.
    int ItemCount(int itemId)
    {
        for (const auto& item : Home().items)
            if (item.material_id == itemId)
                return item.count;
        return 0;
    }
    int TotalCoins()
    {
        const auto player = *Home().player;
        return player.free_coin + player.paid_coin;
    }
    size_t PresentCount() { return Ask<api::PresentListReply>("/api/present/list").presents.size(); }
    // Whether the shop list offers the article, and how many more times.
    std::pair<bool, int> SaleOf(int articleId)
    {
        for (const auto& shop : Ask<api::GachaShopListReply>("/api/gacha_shop/v2/list").shops)
            if (shop.shop_article_id == articleId)
                return {shop.can_exec, shop.remain_count};
        return {false, -1};
    }
    // Moves the clock further than a token lives, and signs in again.
    void Travel(const std::string& now)
    {
        SetClock(now);
        Token = NewToken(SecretOf("アルファ"));
    }

    static inline std::unique_ptr<PackedTables> Packed;
};

TEST_F(ServerGacha, AnElevenDrawSpendsFreeCurrencyFirstOnceAndSendsItsBonusToThePresentBox)
{
    // The draw costs 500: all 300 free coins go first, then 200 of the 400 paid ones, which leaves
    // 200.
    SetCoins(300, 400);
    const size_t presents = PresentCount();
    const api::GachaExecuteReply drawn = Draw(Eleven, "draw-1");
    ASSERT_EQ(drawn.result.size(), 11u);
    EXPECT_EQ(Home().player->free_coin, 0);
    EXPECT_EQ(Home().player->paid_coin, 200);
    EXPECT_EQ(Packed->RarityOf(drawn.result.back().character_id), 4) << "the last of eleven has the special rates";
    EXPECT_EQ(PresentCount(), presents + 2) << "a ticket and gold come with an 11-draw";

    // A lost answer is asked for again: the same characters, paid once.
    EXPECT_EQ(server::ToText(Draw(Eleven, "draw-1")), server::ToText(drawn));
    EXPECT_EQ(Home().player->paid_coin, 200);
    EXPECT_EQ(PresentCount(), presents + 2);

    // Under no transaction name this is a new draw, and the remaining 200 do not cover 500.
    EXPECT_EQ(Refusal(Eleven), server::code::CannotPay);
    EXPECT_EQ(Refusal(999), server::code::NotFound);
}

TEST_F(ServerGacha, ADuplicateGivesItsOrbAndALuckPointInsteadOfASecondCopy)
{
    SetCoins(100000, 0);
    // Counts the duplicates by identity and not by character id, as the luck point goes to the
    // owned character with that identity.
    std::map<int, int> identities;
    for (int round = 0; round < 3; ++round)
    {
        const size_t before = Home().characters.size();
        int made = 0;
        for (const api::GachaResult& result : Draw(Eleven).result)
        {
            const auto& character = *Packed->Master.CharacterData().GetData(result.character_id);
            const int element = character.element_id();
            if (result.is_new)
            {
                EXPECT_TRUE(result.orb.empty());
                ++made;
                continue;
            }
            // Stops the test before the first orb is read from an empty list.
            ASSERT_EQ(result.orb.size(), 1u);
            EXPECT_EQ(result.orb[0].material_type, static_cast<int>(MATERIAL_TYPE::ORB));
            EXPECT_EQ(result.orb[0].material_id, element);
            // A duplicate of rarity 5 or more gives 3 orbs of the character's element, a lower one
            // gives 1.
            EXPECT_EQ(result.orb[0].count, character.rare >= 5 ? 3 : 1);
            ++identities[character.identity_id];
        }
        // Only new characters add to the list: a draw of eleven with four duplicates makes it grow
        // by seven.
        EXPECT_EQ(Home().characters.size(), before + made);
    }
    // With no duplicate at all, the loop below would check nothing and still pass.
    ASSERT_FALSE(identities.empty()) << "33 draws from the cast give a duplicate";
    for (const auto& character : Home().characters)
    {
        const int identity = Packed->Master.CharacterData().GetData(character.character.character_id)->identity_id;
        // Characters that never came up twice are passed over. For the others, the luck must equal
        // the duplicates summed over all three draws.
        if (const auto found = identities.find(identity); found != identities.end())
            EXPECT_EQ(character.character.add_luck, found->second) << "identity " << identity;
    }
}

TEST_F(ServerGacha, AStepGachaGoesThroughItsStepsAtTheirPricesAndStartsOver)
{
    SetCoins(0, 2000);
    // The fourth entry repeats the first, which shows the return to step 1. The four prices add up
    // to 1400, within the 2000 granted.
    for (const auto [step, price] : {std::pair{1, 250}, {2, 400}, {3, 500}, {1, 250}})
    {
        EXPECT_EQ(StateOf(StepUp).step, step);
        // Measured afresh for each step and over both kinds of currency, so free coins left from
        // the start do not disturb the price.
        const int before = TotalCoins();
        Draw(StepUp);
        EXPECT_EQ(TotalCoins(), before - price) << "step " << step;
    }
}

TEST_F(ServerGacha, TicketsPaidOnlyCurrencyAndDrawLimitsFollowTheClientsRules)
{
    SetCoins(1000, 0);
    EXPECT_EQ(Refusal(TicketOnly), server::code::CannotPay);
    EXPECT_EQ(Refusal(PaidOnly), server::code::CannotPay) << "free currency does not count";

    // With a ticket the single draw takes it and no currency.
    Ask("/api/debug/add_item", api::DebugItem{Ticket, static_cast<int>(MATERIAL_TYPE::ITEM), 2});
    Draw(Single);
    EXPECT_EQ(ItemCount(Ticket), 1);
    EXPECT_EQ(Home().player->free_coin, 1000);
    Draw(TicketOnly);
    EXPECT_EQ(ItemCount(Ticket), 0);

    // The 1000 free coins stay, as a grant cannot lower them. Three draws at 30 then bring the 100
    // paid coins to 10.
    SetCoins(0, 100);
    for (const int remaining : {2, 1, 0})
    {
        Draw(PaidOnly);
        const PacketObjectDataGacha state = StateOf(PaidOnly);
        EXPECT_EQ(state.remain_count, remaining);
        EXPECT_EQ(state.can_exec, remaining > 0);
    }
    EXPECT_EQ(Home().player->paid_coin, 10);
    // The 10 coins left would not pay for a draw either, but the answer is NotOpen: the used-up
    // limit is reported ahead of the price.
    EXPECT_EQ(Refusal(PaidOnly), server::code::NotOpen);
    EXPECT_TRUE(StateOf(Eleven).can_exec);
    // A remaining count of 0 therefore does not mean sold out by itself; can_exec decides whether
    // a gacha can be drawn.
    EXPECT_EQ(StateOf(Eleven).remain_count, 0) << "an unlimited row counts nothing";
}

TEST_F(ServerGacha, TheRatesPageIsTheLotteryTable)
{
    const server::LotteryRow& lottery = *Packed->Tables.FindLottery(1);
    for (const int gachaId : {Single, Eleven})
    {
        const auto page = Ask<api::LotteryListReply>("/api/gacha_shop/v2/lottery_list", api::GachaId{gachaId});
        // The rates are compared through their text form, which covers all the fields written
        // there at once.
        EXPECT_EQ(server::ToText(page.rarity_lottery_list), server::ToText(lottery.rarities));
        const bool isEleven = gachaId == Eleven;
        // The single draw has no special rates, so its page must show a blank record and an empty
        // special list.
        EXPECT_EQ(server::ToText(page.special_rarity_lottery_list),
                  server::ToText(isEleven ? lottery.special_rarities : PacketObjectDataRarityLottery{}));
        EXPECT_EQ(page.special_lottery_list.empty(), !isEleven);

        // Each rarity's characters share out its rate; the pick-up weighs more.
        std::map<int, double> byRarity;
        for (const PacketObjectDataLottery& entry : page.lottery_list)
        {
            // The page gives each probability as text. They are parsed and summed by rarity, and
            // the checks below allow 0.05 for the difference.
            byRarity[Packed->RarityOf(entry.character_id)] += std::stod(entry.probability);
            EXPECT_EQ(entry.is_pick_up, records::Contains(lottery.pick_ups, entry.character_id));
        }
        EXPECT_NEAR(byRarity[3], lottery.rarities.rarity_3, 0.05);
        EXPECT_NEAR(byRarity[4], lottery.rarities.rarity_4, 0.05);
    }
}

TEST_F(ServerGacha, TenThousandSeededDrawsFallWithinAPercentOfTheTable)
{
    constexpr int Draws = 10000;
    for (const server::LotteryRow& row : Packed->Tables.Lotteries)
    {
        // The seed is the row's own group id, so each run rolls the same numbers and the result
        // does not change by chance.
        server::Dice dice(static_cast<uint64_t>(row.group_id));
        const server::Lottery lottery(row, row.rarities);
        std::map<int, int> counts;
        for (int draw = 0; draw < Draws; ++draw)
            ++counts[Packed->RarityOf(lottery.Draw(dice))];
        for (const int rarity : {2, 3, 4, 5})
            EXPECT_NEAR(100.0 * counts[rarity] / Draws, server::Lottery::RateOf(row.rarities, rarity), 1.0)
                << "lottery " << row.group_id << ", rarity " << rarity;
    }
}

TEST_F(ServerGacha, APackIsBoughtWithBoughtCurrencyOnceAndArrivesAsPresents)
{
    // The 1000 free coins would cover the price of 120, but the 100 paid ones do not.
    SetCoins(1000, 100);
    const auto buy = [&](int articleId, const std::string& transaction = "") {
        return Post("/api/shop/buy", api::ShopBuySend{articleId, 1}, transaction);
    };
    EXPECT_EQ(buy(StarterPack).Code(), server::code::CannotPay) << "free currency never pays for a pack";
    SetCoins(0, 500);
    const size_t presents = PresentCount();
    EXPECT_EQ(buy(StarterPack, "pack-1").Status, 200);
    // Same name as the purchase before, so it succeeds without a second payment: 500 - 120 = 380.
    EXPECT_EQ(buy(StarterPack, "pack-1").Status, 200) << "a repeat is answered from the store";
    EXPECT_EQ(Home().player->paid_coin, 380);
    EXPECT_EQ(PresentCount(), presents + 2);

    // A new purchase. 380 coins would be enough, so the refusal comes from the article being sold
    // out.
    EXPECT_EQ(buy(StarterPack).Code(), server::code::ShopClosed) << "sold out";
    for (const auto& shop : Ask<api::GachaShopListReply>("/api/gacha_shop/v2/list").shops)
        if (shop.shop_article_id == StarterPack)
            EXPECT_FALSE(shop.can_exec);
    EXPECT_EQ(buy(VipFreeArticle).Code(), server::code::NotFound);
    EXPECT_EQ(Post("/api/shop/buy", api::ShopBuySend{3, 2}).Code(), server::code::BadRequest);
    // None of the three refused purchases has taken anything.
    EXPECT_EQ(Home().player->paid_coin, 380);
}

TEST_F(ServerGacha, AVipCourseIsSoldForBoughtCurrencyOnceWhileItRunsAndShowsInTheListsAndHome)
{
    const auto buy = [&](const std::string& transaction = "") {
        return Post("/api/shop/buy", api::ShopBuySend{VipCourse, 1}, transaction);
    };
    SetCoins(1000, 0);
    EXPECT_EQ(buy().Code(), server::code::CannotPay) << "free currency never pays for a course";

    // The course costs 480, so 520 of the 1000 paid coins remain, also after the repeat.
    SetCoins(0, 1000);
    EXPECT_TRUE(SaleOf(VipCourse).first);
    const auto first = buy("course-1");
    ASSERT_EQ(first.Status, 200);
    EXPECT_EQ(buy("course-1").Status, 200) << "a repeat is answered from the store";
    EXPECT_EQ(Home().player->paid_coin, 520);
    const auto courses = Home().active_vips;
    // Stops the test here if there is no course, as the next lines read the first entry.
    ASSERT_EQ(courses.size(), 1u);
    EXPECT_EQ(courses[0].id, VipCourse);
    EXPECT_EQ(courses[0].login_bonus_remain_count, 29) << "the first day's present comes with the purchase";
    EXPECT_EQ(Ask<api::GachaShopListReply>("/api/gacha_shop/v2/list").active_vips.size(), 1u);

    EXPECT_EQ(SaleOf(VipCourse), std::make_pair(false, 0)) << "a running course is listed as sold";
    // 520 coins would pay for a second course, so this refusal is about the one that is running.
    EXPECT_EQ(buy().Code(), server::code::NotAllowed) << "a running course is not sold twice";
    EXPECT_EQ(Home().player->paid_coin, 520);
}

// The course's presents, as the present box lists them: the purchase's ticket, then one per login day.
TEST_F(ServerGacha, AVipCourseSendsEachLoginDaysPresentOnceAndStopsWhenItsDaysRunOut)
{
    // Presents of the course are known by the start of their message. The ticket that comes with
    // the purchase does not match and is left out.
    const auto coursePresents = [&] {
        return std::ranges::count_if(Ask<api::PresentListReply>("/api/present/list").presents,
                                     [](const auto& present) { return present.message.find("Quorvel") == 0; });
    };
    // Gives the course's entry in the login reply, or nothing if the course is not listed. Each
    // new login needs its own name, as a repeated one gets the stored reply.
    const auto login = [&](const std::string& transaction) {
        const auto reply = Ask<api::LoginBonusReply>("/api/login_bonus/received", {}, transaction);
        const auto vip = std::ranges::find(reply.login_bonuses, VipDailyPresents,
                                           &PacketObjectDataLoginBonusRewardGroup::login_bonus_id);
        return vip == reply.login_bonuses.end() ? std::optional<PacketObjectDataLoginBonusRewardGroup>()
                                                : std::optional(*vip);
    };
    const auto remaining = [&] { return Home().active_vips.at(0).login_bonus_remain_count; };
    const auto isDue = [&] { return Ask<api::EachTimeHomeReply>("/api/home/each_time_home").is_login_bonus; };

    // Logging in before the purchase settles the day's other login bonus, so that isDue below
    // depends on the course.
    login("before");
    EXPECT_EQ(coursePresents(), 0) << "no course, no presents";
    SetCoins(0, 480);
    const size_t presents = PresentCount();
    ASSERT_EQ(Post("/api/shop/buy", api::ShopBuySend{VipCourse, 1}).Status, 200);
    EXPECT_EQ(PresentCount(), presents + 2) << "the purchase's ticket and the first day's sapphires";
    EXPECT_EQ(coursePresents(), 1);
    EXPECT_FALSE(isDue()) << "the day of the purchase has had its present";
    // The course is listed on the day of purchase, but with is_give false, since its present came
    // with the purchase.
    const auto sameDay = login("day-1");
    ASSERT_TRUE(sameDay.has_value());
    EXPECT_FALSE(sameDay->is_give);

    Travel("2026-03-02 12:00:00");
    EXPECT_TRUE(isDue());
    const auto nextDay = login("day-2");
    ASSERT_TRUE(nextDay.has_value());
    EXPECT_TRUE(nextDay->is_give);
    EXPECT_EQ(nextDay->day, 1) << "the second day, counted from 0";
    EXPECT_EQ(login("day-2")->is_give, true) << "a resend gets the stored answer";
    EXPECT_FALSE(login("day-2-again")->is_give) << "a second login the same day gets nothing";
    EXPECT_EQ(coursePresents(), 2);
    // 29 remained after the purchase, and one login day has used one more.
    EXPECT_EQ(remaining(), 28);

    // Days without a login give nothing: the presents count login days, until the luck boost ends.
    Travel("2026-03-20 12:00:00");
    EXPECT_TRUE(login("day-20")->is_give);
    EXPECT_EQ(coursePresents(), 3);
    // The course ends thirty days after its purchase, around noon on this day: at 11:00 it still
    // gives a present, and at 13:00 it is gone.
    Travel("2026-03-31 11:00:00");
    EXPECT_TRUE(login("day-31")->is_give);
    Travel("2026-03-31 13:00:00");
    EXPECT_TRUE(Home().active_vips.empty());
    EXPECT_TRUE(SaleOf(VipCourse).first) << "an ended course is on sale again";
    Travel("2026-04-01 09:00:00");
    EXPECT_FALSE(login("day-32").has_value()) << "an ended course gives nothing";
    // Four were sent, on the 1st, 2nd, 20th and 31st of March, and the first has since left the
    // box.
    EXPECT_EQ(coursePresents(), 3) << "the first day's present has outlived its thirty days in the box";
}

// A rank pack goes on sale when its rank is reached, counts down three days by the server's clock, then closes.
TEST_F(ServerGacha, ARankPackIsSoldForItsSalePeriodFromTheRankOn)
{
    // Asks for the shop list at each call, so it follows changes of rank and clock. The entry is
    // returned as a copy, because the list ends with the loop.
    const auto pack = [&] {
        for (const auto& shop : Ask<api::GachaShopListReply>("/api/gacha_shop/v2/list").shops)
            if (shop.shop_article_id == RankPack)
                return shop;
        ADD_FAILURE() << "the rank pack is not listed";
        return PacketObjectDataShop{};
    };
    const auto buy = [&] { return Post("/api/shop/buy", api::ShopBuySend{RankPack, 1}); };
    SetCoins(0, 1000);
    EXPECT_FALSE(pack().can_exec) << "not on sale below its rank";
    // 1000 paid coins would cover the price of 300, so the closed shop is the reason for the
    // refusal.
    EXPECT_EQ(buy().Code(), server::code::ShopClosed);

    Ask("/api/debug/change_rank", api::DebugRank{RankPackRank});
    const auto opened = pack();
    EXPECT_TRUE(opened.can_exec);
    EXPECT_EQ(opened.remain_count, 3);
    EXPECT_EQ(opened.closed_at, "2026-03-04 12:00:00");
    EXPECT_EQ(buy().Status, 200);

    // Reaching rank 11 during the sale must leave the closing time where rank 10 put it.
    Ask("/api/debug/change_rank", api::DebugRank{RankPackRank + 1});
    // The last second of the sale: the pack is still listed with the 2 that remain after one
    // purchase.
    Travel("2026-03-04 11:59:59");
    EXPECT_EQ(pack().closed_at, "2026-03-04 12:00:00") << "a higher rank does not start the sale again";
    EXPECT_EQ(pack().remain_count, 2);
    // The closing time itself is already outside the sale, and the count drops to 0 although two
    // packs were not bought.
    Travel("2026-03-04 12:00:00");
    EXPECT_FALSE(pack().can_exec);
    EXPECT_EQ(pack().remain_count, 0);
    EXPECT_EQ(buy().Code(), server::code::ShopClosed);
    // One purchase at 300 out of 1000; the two refused ones cost nothing.
    EXPECT_EQ(Home().player->paid_coin, 700);
}
} // namespace server_gacha_test
