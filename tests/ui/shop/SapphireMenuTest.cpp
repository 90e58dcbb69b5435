/*
 * Checks the sapphire store in three ways: its birth date check as a plain function, a purchase
 * answered after the store has closed, and a resume request that gets no answer. The fixture takes
 * the store shared through CommonHudManager, waits for the payment kit to be ready and then
 * registers a birth date before a test body runs. The last test puts a counting wrapper into the
 * static PaymentObserver::payment and has to put the former one back, since that pointer outlives
 * the test.
 */
#include "ui/shop/sapphire/SapphireMenu.h"
#include "app/GameDateTimeSystem.h"
#include "app/billing/PaymentKitComponent.h"
#include "app/billing/PaymentObserver.h"
#include "engine/platform/DateTime.h"
#include "support/GameTest.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/Notification.h"

namespace sapphire_menu_test
{
using support::RunFrames;

TEST(SapphireMenuBirthDate, OnlyARealDayOfAYearFrom1900ToThisOneCanBeDecided)
{
    // Read at run time, so the upper limit moves with the clock: 31 December of this year passes
    // even while it is still to come, and 1 January of the next does not.
    const int thisYear = GameDateTimeSystem::Now().Year();
    struct Case
    {
        int Year, Month, Day;
        bool IsValid;
    };
    // 1900 divides by 100 but not by 400, so it has no 29 February, while 2000 has one.
    for (const Case& date :
         {Case{2000, 2, 29, true}, Case{2001, 2, 29, false}, Case{1900, 2, 29, false}, Case{1900, 1, 1, true},
          Case{1899, 12, 31, false}, Case{thisYear, 12, 31, true}, Case{thisYear + 1, 1, 1, false},
          Case{2000, 13, 1, false}, Case{2000, 4, 31, false}, Case{0, 0, 0, false}})
        EXPECT_EQ(SapphireMenu::IsValidBirthDate(date.Year, date.Month, date.Day), date.IsValid)
            << date.Year << "/" << date.Month << "/" << date.Day;
}

// The store as the game has it among the shared overlays, with the pretend store behind it.
class SapphireMenuTest : public support::GameTest
{
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        store = CommonHudManager::Instance()->SapphireMenu();
        ASSERT_TRUE(store);
        PaymentKitComponent::Instance()->Initialize();
        ASSERT_TRUE(Await([] { return PaymentKitComponent::Instance()->IsReady(); }));
        bool isRegistered = false;
        // The callback writes to this local by reference, so SetUp has to wait for the answer
        // before it returns.
        PaymentKitComponent::Instance()->SendBirthdayInfo(
            [&](PaymentKitComponent::AGE_RESULT result) {
                isRegistered = result == PaymentKitComponent::AGE_RESULT::SUCCEED;
            },
            2000, 2, 29);
        ASSERT_TRUE(Await([&] { return isRegistered; }));
    }

    Ref<SapphireMenu> store;
};

TEST_F(SapphireMenuTest, AResultThatComesAfterTheStoreHasClosedStillTakesThePurchaseNoticeAway)
{
    store->RequestStart();
    ASSERT_TRUE(Await([&] { return store->IsRunning(); }));
    const Ref<Notification> notice = CommonHudManager::Instance()->Notification();

    store->OnCallbackShopBuy("sapphire_10");
    ASSERT_TRUE(Await([] { return Sees("を受け取りますか"); }));
    EXPECT_TRUE(notice->IsBusy());
    // Closed while the prompt is still unanswered, so the result can only reach a store that is no
    // longer open.
    store->RequestEnd();
    ASSERT_TRUE(Await([&] { return !store->IsBusy(); }));

    ASSERT_TRUE(Press("いいえ"));
    ASSERT_TRUE(Await([&] { return !notice->IsBusy(); })) << "購入処理中... stays up over a closed store";
    // The notice is already gone here; the extra frames give a late result page time to show
    // itself.
    RunFrames(30);
    EXPECT_FALSE(store->IsBusy()) << "no result page opens on a closed store";
}
// Counts the store's resume requests and passes every call on.
class CountingPayment : public orsk::Payment::AbstractPayment
{
public:
    explicit CountingPayment(Shared<orsk::Payment::AbstractPayment> inner) : Inner(std::move(inner)) {}
    void SetEventListenerName(const std::string& name) override { Inner->SetEventListenerName(name); }
    void RequestProductDetails(const std::vector<std::string>& ids) override { Inner->RequestProductDetails(ids); }
    void StartPayment(const std::string& productId) override { Inner->StartPayment(productId); }
    void ResumePayment() override
    {
        ++Resumes;
        Inner->ResumePayment();
    }
    void FinishedPaymentTransaction(const std::string& orderId) override { Inner->FinishedPaymentTransaction(orderId); }

    Shared<orsk::Payment::AbstractPayment> Inner;
    int Resumes = 0;
};

TEST_F(SapphireMenuTest, AResumeThatGetsNoAnswerIsAskedAgainOnceASecondNotEveryFrame)
{
    using orsk::Payment::PaymentObserver;
    store->RequestStart();
    ASSERT_TRUE(Await([&] { return store->IsRunning(); }));
    const auto counting = New<CountingPayment>(PaymentObserver::payment);
    PaymentObserver::payment = counting;

    store->OnAskResumeYes();
    // At 60 frames to the second this is 186 frames, three seconds and six frames to spare: one
    // request at the start and three repeats make 4.
    RunFrames(3 * 60 + 6);
    EXPECT_TRUE(CommonHudManager::Instance()->Notification()->IsBusy()) << "the notice waits for the result";
    // The wrapper stays alive through the local pointer, so its count can still be read after the
    // swap back.
    PaymentObserver::payment = counting->Inner;
    EXPECT_EQ(counting->Resumes, 4) << "the first request and one after each of three seconds";
    store->OnAskResumeNo();
}
} // namespace sapphire_menu_test
