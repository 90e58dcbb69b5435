#include "engine/platform/Digest.h"
#include "engine/platform/Signature.h"
#include "engine/platform/Strings.h"
#include "net/api/records/ChargeRecords.h"
#include "net/api/records/StoreReceipt.h"
#include "server/AddressedClient.h"
#include "server/ServerProcess.h"

#include <sys/stat.h>

namespace server_store_test
{

// The key with which the game itself signed receipts before the store became a party of its own.
constexpr std::string_view KeyTheGameHeld = "vantorin-pretend-store-7f3c9a51";

// Buys from the store beside a real server as the game does: the charge limit names the store and the account, the
// store sells a signed receipt, and the game hands it to the game server.
class ServerStore : public ServerProcess
{
protected:
    void RegisterBirthDate(int year = 1990) { Ask("/api/charge", api::ChargeSend{"age", year, 5, 1}); }

    api::ChargeStore Store()
    {
        return Ask<api::ChargeReply>("/api/charge", api::ChargeSend{.action = "limit", .prices = {120}}).store;
    }

    Answer Order(const std::string& body) const
    {
        httplib::Client client(engine::Format("http://127.0.0.1:{}", StorePort));
        const auto result = client.Post("/api/order", body, "application/json");
        return result ? Answer{result->status, result->body} : Answer();
    }

    api::ChargePurchase Buy(const std::string& product, const std::string& account)
    {
        const Answer answer = Order(server::ToText(api::StoreOrderSend{account, product}));
        EXPECT_EQ(answer.Status, 200) << answer.Body;
        return answer.As<api::ChargePurchase>();
    }

    Answer Verify(const api::ChargePurchase& purchase)
    {
        return Post("/api/charge", api::ChargeSend{.action = "verify", .purchases = {purchase}});
    }

    int Paid() { return Home().player->paid_coin; }
    std::string Account() { return Home().player->id; }
};

TEST_F(ServerStore, AReceiptSignedByWhatTheGameHoldsCreditsNothing)
{
    RegisterBirthDate();
    const api::StoreReceipt receipt{"a", "sapphire_400", Account()};
    const std::string data = server::ToText(receipt);
    const std::string anyKey = engine::SigningKey::Generate()->Sign(data);
    for (const std::string& signature : {engine::HmacSha256Hex(KeyTheGameHeld, data), engine::HmacSha256Hex("", data),
                                         anyKey, std::string(), std::string(88, 'A')})
        EXPECT_EQ(Verify({"a", "sapphire_400", data, signature}).Code(), "RUL001") << signature;
    EXPECT_EQ(Paid(), 0);

    // Refused receipts took no order, so the store's own receipt of the same product counts.
    EXPECT_EQ(Verify(Buy("sapphire_400", Account())).Status, 200);
    EXPECT_EQ(Paid(), 400);
}

TEST_F(ServerStore, AReceiptCountsOnceForItsOwnOrderProductAndAccount)
{
    RegisterBirthDate();
    const api::ChargeStore store = Store();
    EXPECT_EQ(store.url, engine::Format("http://127.0.0.1:{}", StorePort));
    EXPECT_EQ(store.account, Account());
    const api::ChargePurchase bought = Buy("sapphire_40", store.account);

    const std::string otherPlayer = SignUp("ベータ");
    const std::string mine = std::exchange(Token, otherPlayer);
    RegisterBirthDate();
    const std::string otherAccount = Account();
    const api::ChargePurchase theirs = Buy("sapphire_100", otherAccount);
    Token = mine;

    api::ChargePurchase biggerInData = bought;
    biggerInData.data = engine::ReplaceAll(bought.data, "sapphire_40", "sapphire_400");
    biggerInData.product_id = "sapphire_400";
    api::ChargePurchase otherProduct = bought;
    otherProduct.product_id = "sapphire_100";
    api::ChargePurchase otherOrder = bought;
    otherOrder.order_id = theirs.order_id;
    api::ChargePurchase borrowedSignature = theirs;
    borrowedSignature.data = bought.data;
    api::ChargePurchase forMe = Buy("sapphire_100", otherAccount);
    forMe.data = engine::ReplaceAll(forMe.data, otherAccount, store.account);
    for (const api::ChargePurchase& spoilt : {biggerInData, otherProduct, otherOrder, borrowedSignature, forMe, theirs})
        EXPECT_EQ(Verify(spoilt).Code(), "RUL001") << spoilt.data;
    EXPECT_EQ(Paid(), 0);

    const auto credited = Verify(bought).As<api::ChargeReply>();
    EXPECT_EQ(credited.added_paid_coin, 40);
    EXPECT_FALSE(credited.verified.at(0).is_duplicated);
    const auto again = Verify(bought).As<api::ChargeReply>();
    EXPECT_TRUE(again.verified.at(0).is_duplicated);
    EXPECT_EQ(again.added_paid_coin, 0);
    EXPECT_EQ(Paid(), 40);

    // The receipt that was refused to the wrong player still counts for its own, and mine counts for nobody else.
    Token = otherPlayer;
    EXPECT_EQ(Verify(bought).Code(), "RUL001");
    EXPECT_EQ(Verify(theirs).As<api::ChargeReply>().added_paid_coin, 100);
    EXPECT_EQ(Paid(), 100);
}

TEST_F(ServerStore, OrdersAreCreditedWithinTheMonthlyLimit)
{
    const api::ChargePurchase first = Buy("sapphire_400", Account());
    EXPECT_EQ(Verify(first).Code(), "AGE000");
    RegisterBirthDate(2014);
    EXPECT_EQ(Verify(first).Status, 200);
    // Under sixteen, 5,000 yen a month: 4,800 are spent, so the next 480 are not.
    EXPECT_EQ(Verify(Buy("sapphire_40", Account())).Code(), "RUL001");
    EXPECT_EQ(Paid(), 400);
}

// A client that hands in receipts in a loop, as many as a request may carry, has them credited at its player's pace:
// what the pace leaves out stays the buyer's to hand in later, and it holds back no other buyer behind its address.
TEST_F(ServerStore, AFloodOfReceiptsIsCreditedAtAPaceThatLosesNoPurchase)
{
    constexpr int PlayersBurst = 60;
    constexpr int AddressBurst = 300;
    constexpr size_t Products = 4;
    const auto handIn = [this](const std::vector<api::ChargePurchase>& purchases) {
        return Post("/api/charge", api::ChargeSend{.action = "verify", .purchases = purchases});
    };
    // Hands in the receipts of new orders, as many at a time as the store has products, until the pace refuses.
    const auto flood = [&](const std::string& account, int most) {
        int credited = 0;
        while (credited <= most)
        {
            std::vector<api::ChargePurchase> bought;
            for (size_t index = 0; index < Products; ++index)
                bought.push_back(Buy("sapphire_10", account));
            const Answer answer = handIn(bought);
            if (answer.Status != 200)
            {
                EXPECT_EQ(answer.Status, 503);
                EXPECT_EQ(answer.Code(), "SRV002");
                return std::pair(credited, bought.front());
            }
            credited += static_cast<int>(answer.As<api::ChargeReply>().verified.size());
        }
        ADD_FAILURE() << "nothing bounded " << credited << " orders";
        return std::pair(credited, api::ChargePurchase());
    };

    RegisterBirthDate();
    const std::string account = Account();
    // A request carries no more receipts than the game can hold open, one of each product; the rest stay open.
    std::vector<api::ChargePurchase> many;
    for (int index = 0; index < 10; ++index)
        many.push_back(Buy("sapphire_10", account));
    const auto first = handIn(many).As<api::ChargeReply>();
    EXPECT_EQ(first.verified.size(), Products);
    EXPECT_EQ(first.added_paid_coin, 10 * static_cast<int>(Products));
    const auto [flooded, refused] = flood(account, PlayersBurst);
    EXPECT_EQ(flooded + static_cast<int>(Products), PlayersBurst);
    EXPECT_EQ(Paid(), 10 * PlayersBurst);

    // The other players behind the address spend what it has; a buyer there who has bought nothing lately is still
    // credited, once.
    const std::string mine = Token;
    int spent = PlayersBurst;
    for (int index = 0; spent < AddressBurst; ++index)
    {
        Token = SignUp("群" + std::to_string(index));
        RegisterBirthDate();
        spent += flood(Account(), PlayersBurst).first;
    }
    EXPECT_EQ(spent, AddressBurst);
    EXPECT_EQ(flood(Account(), PlayersBurst).first, 0);
    Token = SignUp("買い手");
    RegisterBirthDate();
    const api::ChargePurchase honest = Buy("sapphire_400", Account());
    EXPECT_EQ(Verify(honest).As<api::ChargeReply>().added_paid_coin, 400);
    EXPECT_TRUE(Verify(honest).As<api::ChargeReply>().verified.at(0).is_duplicated);
    EXPECT_EQ(Paid(), 400);

    // The flooder's refused receipt, and those left out of the first request, count once the pace is back.
    Token = mine;
    SetClock("2026-03-01 12:10:00");
    EXPECT_EQ(Verify(refused).As<api::ChargeReply>().added_paid_coin, 10);
    EXPECT_TRUE(Verify(refused).As<api::ChargeReply>().verified.at(0).is_duplicated);
    const auto rest = handIn({many.begin() + Products, many.end()}).As<api::ChargeReply>();
    EXPECT_EQ(rest.verified.size(), Products);
    EXPECT_EQ(Paid(), 10 * (PlayersBurst + 1 + static_cast<int>(Products)));
}

// The orders of all players together in a minute, on a server that credits 8 and gives one more to a network new to
// it while the minute is full.
class ServerOrdersOfAMinute : public ServerStore
{
protected:
    static constexpr int Minute = 8;

    void SetUp() override
    {
        Start({"--debug-api", "--orders-a-minute", std::to_string(Minute)});
        SetClock("2026-03-01 12:00:00");
    }

    struct Buyer
    {
        std::string address;
        std::string token;
        std::string account;
    };

    Buyer SignedUpAt(const std::string& address, const std::string& name)
    {
        Token = SignUp(name);
        RegisterBirthDate();
        return {address, Token, Account()};
    }

    Answer VerifyAt(const Buyer& buyer, const std::vector<api::ChargePurchase>& purchases) const
    {
        const auto result =
            PostFromAddress(Url, buyer.address, "/api/charge",
                            server::ToText(api::ChargeSend{.action = "verify", .purchases = purchases}), buyer.token);
        return result ? Answer{result->status, result->body} : Answer();
    }
};

// A crowd of networks, each player well within its own pace and its address's, hands in receipts of new orders as
// fast as it can: it is credited the minute's worth, and the one that the minute gives while it is full only in its
// first minute, as its networks are new to it then; every receipt left out stays open, and counts once the crowd has
// stopped. A buyer on a fresh network beside it is credited its purchase, once. Without the minute the crowd was
// credited every receipt, 96 a minute.
TEST_F(ServerOrdersOfAMinute, ACrowdOfNetworksIsCreditedAMinutesWorthAndAFreshBuyerItsPurchaseOnce)
{
    constexpr int Networks = 8;
    constexpr int Products = 4;
    std::vector<Buyer> crowd;
    for (int i = 0; i < Networks; ++i)
        crowd.push_back(SignedUpAt(LoopbackAddress(250 * (i + 1)), "群" + std::to_string(i)));
    std::vector<std::pair<Buyer, api::ChargePurchase>> leftOut;
    const auto flood = [&] {
        int credited = 0;
        for (int round = 0; round < 3; ++round)
            for (const Buyer& buyer : crowd)
            {
                std::vector<api::ChargePurchase> bought;
                for (int product = 0; product < Products; ++product)
                    bought.push_back(Buy("sapphire_10", buyer.account));
                const Answer answer = VerifyAt(buyer, bought);
                if (answer.Status != 200)
                {
                    EXPECT_EQ(answer.Status, 503) << answer.Body;
                    EXPECT_EQ(answer.Code(), "SRV002");
                    leftOut.emplace_back(buyer, bought.front());
                    continue;
                }
                const auto verified = answer.As<api::ChargeReply>().verified;
                credited += static_cast<int>(verified.size());
                EXPECT_EQ(answer.As<api::ChargeReply>().added_paid_coin, 10 * static_cast<int>(verified.size()));
                if (verified.size() < bought.size())
                    leftOut.emplace_back(buyer, bought.back());
            }
        return credited;
    };
    EXPECT_EQ(flood(), Minute + 1);
    SetClock("2026-03-01 12:01:00");
    EXPECT_EQ(flood(), Minute);

    const Buyer fresh = SignedUpAt(LoopbackAddress(250 * (Networks + 1)), "買い手");
    const api::ChargePurchase honest = Buy("sapphire_400", fresh.account);
    const auto credited = VerifyAt(fresh, {honest});
    ASSERT_EQ(credited.Status, 200) << credited.Body;
    EXPECT_EQ(credited.As<api::ChargeReply>().added_paid_coin, 400);
    const auto again = VerifyAt(fresh, {honest}).As<api::ChargeReply>();
    EXPECT_TRUE(again.verified.at(0).is_duplicated);
    EXPECT_EQ(again.added_paid_coin, 0);
    EXPECT_EQ(Paid(), 400);

    SetClock("2026-03-01 12:02:00");
    ASSERT_FALSE(leftOut.empty());
    const auto [buyer, receipt] = leftOut.front();
    EXPECT_EQ(VerifyAt(buyer, {receipt}).As<api::ChargeReply>().added_paid_coin, 10);
}

TEST_F(ServerStore, TheStoreSellsOnlyItsProductsAndKeepsItsKeyToItself)
{
    const std::string account = Account();
    for (const std::string& body :
         {server::ToText(api::StoreOrderSend{account, "sapphire_7"}),
          server::ToText(api::StoreOrderSend{"", "sapphire_40"}), std::string("{\"account\":"),
          std::string(R"({"account":"x","product_id":"sapphire_40","price":0})")})
        EXPECT_NE(Order(body).Status, 200) << body;

    // The private key stays in the store's own folder, readable by its owner alone; the game API has only the public
    // half, and never gives out either.
    const std::filesystem::path keyFile = Folder / "store" / "signing_key.pem";
    const std::string key = engine::ReadFile(keyFile).value();
    struct stat status = {};
    ASSERT_EQ(stat(keyFile.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600);
    RegisterBirthDate();
    const api::ChargePurchase bought = Buy("sapphire_10", account);
    EXPECT_FALSE(
        engine::Contains(Post("/api/charge", api::ChargeSend{.action = "limit", .prices = {120}}).Body, "PRIVATE"));

    // A receipt sold before a restart counts after it, since the store keeps its key; a key file that is no key is
    // refused, never replaced.
    Kill();
    Start({});
    Token = NewToken(SecretOf("アルファ"));
    EXPECT_EQ(Verify(bought).As<api::ChargeReply>().added_paid_coin, 10);
    EXPECT_EQ(engine::ReadFile(keyFile), key);
    Kill();
    ASSERT_TRUE(engine::WriteFileAtomic(keyFile, "no key"));
    EXPECT_FALSE(TryStart({}));
    EXPECT_EQ(engine::ReadFile(keyFile), "no key");
}

} // namespace server_store_test
