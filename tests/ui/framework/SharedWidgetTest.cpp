#include "app/GameDateTimeSystem.h"
#include "engine/assets/PackedContent.h"
#include "engine/ui/Widgets.h"
#include "support/GameTest.h"
#include "ui/framework/widgets/BannerScrollRect.h"
#include "ui/framework/widgets/InfiniteScroll.h"
#include "ui/framework/widgets/RestTimeText.h"

namespace shared_widget_test
{
using support::RunFrames;

class SharedWidgetTest : public support::GameTest
{
protected:
    template <class Widget>
    static Ref<Widget> Create(const char* path)
    {
        engine::MountPackedContent(engine::PackedContentFolder(), {.Public = false, .Tests = true});
        return engine::Instantiate(engine::Assets::Load<engine::Template>(path))
            ->template GetComponentInChildren<Widget>();
    }
};

TEST_F(SharedWidgetTest, AThousandRowsScrollOnAHandfulOfCells)
{
    const Ref<InfiniteScroll> list = Create<InfiniteScroll>("tests/long_list");
    list->GetRect()->SetHeight(1000 * 100);
    list->onUpdateItem.Add(list.Get(), [](int row, Ref<engine::Node> cell) {
        cell->GetComponent<engine::Text>()->SetText(engine::Format("row {}.", row));
    });
    RunFrames(2);

    const Ref<engine::ScrollView> view = list->GetComponentInParent<engine::ScrollView>();
    view->SetVerticalNormalizedPosition(0);
    RunFrames(2);
    EXPECT_TRUE(Sees("row 994.") && Sees("row 999."));
    view->SetVerticalNormalizedPosition(1);
    RunFrames(2);
    EXPECT_TRUE(Sees("row 0.") && Sees("row 5."));
    EXPECT_EQ(list->ItemList().size(), 8u);
}

TEST_F(SharedWidgetTest, BannersAdvanceAndWrap)
{
    const Ref<BannerScrollRect> carousel = Create<BannerScrollRect>("tests/carousel");
    carousel->Initialize(3);
    for (const int cell : {3, 4, 2})
        EXPECT_TRUE(Await([&] { return carousel->Content->AnchoredPosition.x == -800.0f * static_cast<float>(cell); }))
            << cell;
}

TEST_F(SharedWidgetTest, ARestTimeShowsItsLargestUnits)
{
    const Ref<engine::Text> text = support::Spawn<engine::UiRect>()->GetNode()->AddComponent<engine::Text>();
    const Ref<RestTimeText> rest = text->GetNode()->AddComponent<RestTimeText>();
    const auto shownFor = [&](double seconds) {
        rest->SetTargetTime(GameDateTimeSystem::Now() + engine::TimeSpan::FromSeconds(seconds));
        RunFrames(2);
        return text->GetText();
    };
    EXPECT_EQ(shownFor(26.5 * 3600), "あと1日2時間");
    EXPECT_EQ(shownFor(2.51 * 3600), "あと2時間30分");
    rest->ShowType = RestTimeText::TimeShowType::SHORT;
    EXPECT_EQ(shownFor(150), "あと3分");
    EXPECT_EQ(shownFor(-5), "");
}
} // namespace shared_widget_test
