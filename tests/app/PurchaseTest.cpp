/*
 * Buys one product through the payment kit, with the dialogs pressed as a player would, and
 * compares the balance that the server reports before and after. A purchase runs from Buy, through
 * a dialog once a birth date is registered, to AwaitEnd, and its result is collected in Results.
 */
#include "app/billing/PaymentKitComponent.h"
#include "engine/platform/Files.h"
#include "net/api/UserDataSystem.h"
#include "support/GameTest.h"
#include "userdata/UserDataUser.h"

namespace purchase_test
{
using Result = PaymentKitComponent::PAYMENT_RESULT;

constexpr const char* Product = "sapphire_40";
constexpr int ProductSapphires = 45;

class PurchaseTest : public support::GameTest
{
protected:
    void SetUp() override
    {
        // A fatal failure in the base SetUp returns from that function alone; this wrapper stops
        // here too.
        ASSERT_NO_FATAL_FAILURE(GameTest::SetUp());
        Store = PaymentKitComponent::Instance();
        Store->Initialize();
        ASSERT_TRUE(Await([&] { return Store->IsReady(); }));
    }

    static int FetchBalance()
    {
        const Ref<UserDataSystem> user = UserDataSystem::Instance();
        user->RequestUpdateUserData();
        EXPECT_TRUE(Await([&] { return !user->IsUpdating(); }));
        // Paid and free coins are added up, so the test does not depend on how the 45 are split
        // between them.
        return user->GetUserData()->player->coin + user->GetUserData()->player->free_coin;
    }

    bool Buy()
    {
        return Store->RequestPayment([this](Result result) { Results.push_back(result); }, nullptr, Product);
    }

    bool AwaitEnd()
    {
        // The store is not ready while a purchase runs, so being ready again marks its end.
        return Await([&] { return Store->IsReady(); });
    }

    void RegisterBirthDate()
    {
        std::optional<PaymentKitComponent::AGE_RESULT> result;
        Store->SendBirthdayInfo([&](auto answer) { result = answer; }, 1987, 6, 5);
        ASSERT_TRUE(Await([&] { return result.has_value(); }));
        EXPECT_EQ(result, PaymentKitComponent::AGE_RESULT::SUCCEED);
    }

    Ref<PaymentKitComponent> Store;
    std::vector<Result> Results;
};

TEST_F(PurchaseTest, NeedsABirthDateAndThenCreditsOnce)
{
    const int before = FetchBalance();
    // Without a birth date the request is still accepted, so Buy answers true and the refusal
    // arrives as the first result.
    ASSERT_TRUE(Buy() && AwaitEnd());
    RegisterBirthDate();
    ASSERT_TRUE(Buy());
    {
        // The purchase above still waits for its dialog, so a second request is turned down at
        // once and its callback must not run.
        const support::ExpectedLog refusal("None Initialized");
        EXPECT_FALSE(
            Store->RequestPayment([](Result) { FAIL() << "a refused request got the result"; }, nullptr, Product));
    }
    ASSERT_TRUE(Press("はい") && AwaitEnd());

    // Resuming must not deliver or credit the finished purchase again; the frames give a repeat
    // time to show up.
    Store->OnApplicationResumed();
    support::RunFrames(10);
    EXPECT_THAT(Results, testing::ElementsAre(Result::FAILD_BY_AGE_INFO_INVALID, Result::SUCCEED));
    EXPECT_EQ(FetchBalance(), before + ProductSapphires);

    const std::string log = engine::ReadFile(engine::ProfileFolder() / "kits/remote.log").value();
    EXPECT_THAT(log, testing::HasSubstr("SendVerify"));
    for (const char* secret : {"year|", "data_0", "android_signature"})
        EXPECT_THAT(log, testing::Not(testing::HasSubstr(secret)));
}

TEST_F(PurchaseTest, CancellingChangesNothing)
{
    RegisterBirthDate();
    const int before = FetchBalance();
    ASSERT_TRUE(Buy() && Press("いいえ") && AwaitEnd());
    EXPECT_THAT(Results, testing::ElementsAre(Result::CANCELED));
    EXPECT_EQ(FetchBalance(), before);
}

} // namespace purchase_test
