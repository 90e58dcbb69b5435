/*
 * Checks five separate pieces at the game's edge, with no state shared between the tests: purchase
 * records taken from a native block, log text, room numbers in links, the rule for weak devices
 * and the reading of a page. The deeplink test alone needs a spawned node and frames to run; the
 * others call the code directly.
 */
#include "app/LowDevicesChecker.h"
#include "app/billing/BillingRecords.h"
#include "app/bridge/DeeplinkComponent.h"
#include "app/bridge/SendLogKit.h"
#include "app/kits/PlainPage.h"
#include "app/kits/ResultBlock.h"
#include "support/engine/EngineTest.h"

namespace bridge_test
{

TEST(ResultBlocks, AreCopiedWithAbsentTextsKeptAbsent)
{
    ResultBlock<orsk::native::MetaPurchase, orsk::native::Purchase> block;
    block.MetaRecord = {nullptr, 7, "abc"};
    // An empty text and a null one must stay apart: productId comes back as "", data as nullopt.
    block.Contents = {{block.Text("order"), block.Text(""), nullptr, nullptr},
                      {block.Text("注文"), nullptr, nullptr, nullptr}};

    const orsk::Payment::PurchaseContainer purchases(block.Release());
    EXPECT_TRUE(purchases.Meta.iOSDeprecatedReceipt);
    EXPECT_EQ(purchases.Meta.reserved, "abc");
    ASSERT_EQ(purchases.Length(), 2);
    EXPECT_EQ(purchases.Item(0).productId, "");
    EXPECT_EQ(purchases.Item(0).data, std::nullopt);
    EXPECT_EQ(purchases.Item(1).orderId, "注文");
}

TEST(RemoteLog, KeepsEachFieldOnItsOwnLine)
{
    orsk::SendLog::LogData record;
    record.Add("a|b", "two\nlines");
    record.Add("absent", std::nullopt);
    // A bar splits name from value and a newline ends a field, so both are replaced inside the
    // data.
    EXPECT_EQ(record.ToText(), "a_b|two lines\nabsent|(null)\n");
}

TEST(Deeplink, OnlyFiveDigitsAreARoomNumber)
{
    const auto receiver = support::Spawn<DeeplinkReceiver>();
    const auto links = receiver->GetNode()->AddComponent<DeeplinkComponent>();
    support::RunFrames();
    EXPECT_EQ(links->MqrnoFromDeeplinkMessage(), std::nullopt);

    // The first run of exactly five digits wins, and "x" is passed over. Six digits are still
    // handed out but do not count. The last link follows the others, so its empty answer also
    // shows that no earlier number lingers.
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"game://join?a=1&mqrno=00123&mqrno=99999", "00123", true},
        {"mqrno=x&mqrno=54321", "54321", true},
        {"mqrno=123456", "123456", false},
        {"game://home", "", false},
    };
    for (const auto& [link, digits, counts] : cases)
    {
        receiver->Receive(link);
        EXPECT_EQ(links->MqrnoFromDeeplinkMessage(), digits);
        EXPECT_EQ(links->IsMqrnoFromDeeplinkMessageExist(), counts) << link;
    }
}

TEST(LowDevices, AreListedOrHaveALargeScreenWithLittleMemory)
{
    EXPECT_TRUE(LowDevicesChecker::IsLowDevice("ZTE Blade V770", 1, 8000));
    // 1280 * 1080 is 1382400 pixels, and 2048 is the last memory size that still counts as little.
    EXPECT_TRUE(LowDevicesChecker::IsLowDevice("other", 1280 * 1080, 2048));
    EXPECT_FALSE(LowDevicesChecker::IsLowDevice("other", 1280 * 1080, 2049));
    EXPECT_FALSE(LowDevicesChecker::IsLowDevice("other", 1280 * 720, 1024));
}

TEST(PlainPage, KeepsTextAndLinksAndSurvivesBrokenMarkup)
{
    const PlainPage page = PlainPage::FromHtml(
        R"(<script>if (a) b()</script><h1>News</h1><p>1 &lt; 2<br>ok</p><a href="/n/1?a&amp;b">More</a><p unclosed)");
    EXPECT_EQ(page.Heading, "News");
    EXPECT_EQ(page.Text, "1 < 2\nok");
    ASSERT_EQ(page.Links.size(), 1u);
    EXPECT_EQ(page.Links[0].Label, "More");
    EXPECT_EQ(page.Links[0].Address, "/n/1?a&b");
}

} // namespace bridge_test
