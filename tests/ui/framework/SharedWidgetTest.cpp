/*
 * Checks the shared scrolling, countdown and text-fitting widgets by the positions, texts and
 * sizes they settle on. Some widgets come from templates in the test content through Create; the
 * snapping rows are built in code by PageRow and moved by DragTo. Layout and movement need frames,
 * so the tests run some or await a resting place before they compare. The text-fitting test runs
 * once for each Fitting listed at the end.
 */
#include "app/GameDateTimeSystem.h"
#include "engine/assets/PackedContent.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widgets.h"
#include "support/GameTest.h"
#include "ui/framework/widgets/BannerScrollRect.h"
#include "ui/framework/widgets/InfiniteScroll.h"
#include "ui/framework/widgets/RestTimeText.h"
#include "ui/framework/widgets/SnapScrollRects.h"
#include "ui/framework/widgets/TextFrameSizeFitter.h"

namespace shared_widget_test
{
using support::RunFrames;

class SharedWidgetTest : public support::GameTest
{
protected:
    // Mounts the test content, makes the template at `path` and returns the first such widget in
    // it, which need not sit on the root.
    template <class Widget>
    static Ref<Widget> Create(const char* path)
    {
        engine::MountPackedContent(engine::PackedContentFolder(), {.Public = false, .Tests = true});
        return engine::Instantiate(engine::Assets::Load<engine::Template>(path))
            ->template GetComponentInChildren<Widget>();
    }

    /// A row of pages a hundred wide behind a view one page wide.
    template <class View>
    static Ref<View> PageRow(int pages)
    {
        const Ref<engine::UiRect> viewport = support::Spawn<engine::UiRect>();
        const Ref<View> view = viewport->GetNode()->AddComponent<View>();
        view->Horizontal = true;
        view->Vertical = false;
        // With pages this wide and a view one page wide, n cells put the stops 1 / (n - 1) apart
        // in normalized position: five cells stand at 0, 0.25, 0.5, 0.75 and 1.
        view->PageSize = 100;
        view->Content = support::Spawn<engine::UiRect>(viewport->GetNode());
        std::vector<Ref<engine::Node>> items;
        for (int page = 0; page < pages; ++page)
            items.push_back(support::Spawn<engine::UiRect>(view->Content->GetNode())->GetNode());
        view->SetContentItems(items);
        return view;
    }

    /// Drags the row from where it stands to a normalized position and lets go; true once it has come to rest.
    static bool DragTo(HorizontalSnapScrollRect& view, float release)
    {
        view.OnBeginDrag({});
        // The position is set directly between the two drag events, so these can be empty: only
        // where the row is let go matters.
        view.SetHorizontalNormalizedPosition(release);
        view.OnEndDrag({});
        // Outside the range of positions used here, so the first poll cannot pass for a row at
        // rest.
        float was = -1;
        return Await([&] {
            const float now = view.HorizontalNormalizedPosition();
            // Stores the new position and compares the one before it: the row is at rest when two
            // polls in a row read exactly the same.
            return std::exchange(was, now) == now;
        });
    }
};

TEST_F(SharedWidgetTest, AThousandRowsScrollOnAHandfulOfCells)
{
    const Ref<InfiniteScroll> list = Create<InfiniteScroll>("tests/long_list");
    // A thousand rows of 100 each.
    list->GetRect()->SetHeight(1000 * 100);
    // Cells are used again for other rows, so the text is set on each call. The full stop closes
    // the number: "row 5." cannot be found in "row 50.".
    list->onUpdateItem.Add(list.Get(), [](int row, Ref<engine::Node> cell) {
        cell->GetComponent<engine::Text>()->SetText(engine::Format("row {}.", row));
    });
    RunFrames(2);

    const Ref<engine::ScrollView> view = list->GetComponentInParent<engine::ScrollView>();
    // 0 is the bottom of the list and 1 the top.
    view->SetVerticalNormalizedPosition(0);
    RunFrames(2);
    EXPECT_TRUE(Sees("row 994.") && Sees("row 999."));
    view->SetVerticalNormalizedPosition(1);
    RunFrames(2);
    EXPECT_TRUE(Sees("row 0.") && Sees("row 5."));
    // Having shown both ends of the thousand rows, the list still owns only eight cells.
    EXPECT_EQ(list->ItemList().size(), 8u);
}

TEST_F(SharedWidgetTest, BannersAdvanceAndWrap)
{
    const Ref<BannerScrollRect> carousel = Create<BannerScrollRect>("tests/carousel");
    carousel->Initialize(3);
    // Cells are 800 wide, so the row must rest at -2400, then -3200, and then at -1600: after cell
    // 4 it has wrapped round instead of going on to a fifth.
    for (const int cell : {3, 4, 2})
        EXPECT_TRUE(Await([&] { return carousel->Content->AnchoredPosition.x == -800.0f * static_cast<float>(cell); }))
            << cell;
}

TEST_F(SharedWidgetTest, ARestTimeShowsItsLargestUnits)
{
    const Ref<engine::Text> text = support::Spawn<engine::UiRect>()->GetNode()->AddComponent<engine::Text>();
    const Ref<RestTimeText> rest = text->GetNode()->AddComponent<RestTimeText>();
    // Two frames pass between setting the target and reading the text, so a little of the time may
    // already be gone.
    const auto shownFor = [&](double seconds) {
        rest->SetTargetTime(GameDateTimeSystem::Now() + engine::TimeSpan::FromSeconds(seconds));
        RunFrames(2);
        return text->GetText();
    };
    // 26.5 hours are one day, two hours and a half; the half hour is dropped.
    EXPECT_EQ(shownFor(26.5 * 3600), "あと1日2時間");
    // 2.51 hours are 2 hours 30.6 minutes. The spare 36 seconds keep the frames that pass from
    // turning 30 minutes into 29.
    EXPECT_EQ(shownFor(2.51 * 3600), "あと2時間30分");
    rest->ShowType = RestTimeText::TimeShowType::SHORT;
    // The short form shows one unit and rounds up: 150 seconds are two and a half minutes and read
    // as 3.
    EXPECT_EQ(shownFor(150), "あと3分");
    // A target already past shows nothing.
    EXPECT_EQ(shownFor(-5), "");
}

TEST_F(SharedWidgetTest, ASnapRowGlidesToThePageThatADragLeansTowards)
{
    // Five pages lie a quarter apart; each drag starts on page 2.
    const struct
    {
        // Page 2 stands at 0.5 and the row travels 400 in all. Letting go at 0.53 is a lean of 12
        // and goes on to page 3, while 0.52 is a lean of 8 and falls back. 0.76 lies only 4 beyond
        // page 3, too little to reach page 4.
        float Release;
        int Page;
    } cases[] = {{0.53f, 3}, {0.52f, 2}, {0.65f, 3}, {0.47f, 1}, {0.76f, 3}};
    for (const auto& [release, page] : cases)
    {
        // A new row for each case, so none starts from where the last one ended.
        const Ref<HorizontalSnapScrollRect> view = PageRow<HorizontalSnapScrollRect>(5);
        view->ChangePosition(2, true);
        ASSERT_TRUE(DragTo(*view, release)) << release;
        EXPECT_EQ(view->CurrentPage(), page) << release;
        EXPECT_FLOAT_EQ(view->HorizontalNormalizedPosition(), 0.25f * static_cast<float>(page)) << release;
    }
}

TEST_F(SharedWidgetTest, AnEndlessSnapRowLandingOnACopyStandsOnItsOriginal)
{
    // Three pages with a copy at each end: [2', 0, 1, 2, 0'].
    const Ref<HorizontalCycleSnapScrollRect> view = PageRow<HorizontalCycleSnapScrollRect>(3);
    EXPECT_EQ(view->CurrentPage(), 0);
    // The copies are not counted as pages, though they take up places: page 0 stands at 0.25, not
    // at 0.
    EXPECT_EQ(view->PageCount(), 3);
    EXPECT_FLOAT_EQ(view->HorizontalNormalizedPosition(), 0.25f);

    // The position is read with no frame in between, so `true` has to place the row at once.
    view->ChangePosition(2, true);
    EXPECT_FLOAT_EQ(view->HorizontalNormalizedPosition(), 0.75f);
    // Position 1 is the copy 0' at the right end. The row must end on the real page 0 at 0.25,
    // which leaves room to go on in either direction.
    ASSERT_TRUE(DragTo(*view, 1));
    EXPECT_EQ(view->CurrentPage(), 0);
    EXPECT_FLOAT_EQ(view->HorizontalNormalizedPosition(), 0.25f);

    // From 0.25 this leans left onto the copy 2' at 0, so the row must end on the real page 2 at
    // 0.75.
    ASSERT_TRUE(DragTo(*view, 0.1f));
    EXPECT_EQ(view->CurrentPage(), 2);
    EXPECT_FLOAT_EQ(view->HorizontalNormalizedPosition(), 0.75f);
}
/// A text whose frame grows with it: what is sized, and to what.
struct Fitting
{
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char* Name;
    // Wrapped words keep the width they were given; others take the width their text asks for.
    bool Wrap = false;
    bool HasFrame = false;
    bool HasLayoutEntry = false;
};

class TextFitTest : public SharedWidgetTest, public testing::WithParamInterface<Fitting>
{
};

TEST_P(TextFitTest, SizesTheWordsAndTheirFrameWithThePadding)
{
    const Fitting fitting = GetParam();
    const Ref<engine::UiRect> frame = support::Spawn<engine::UiRect>();
    // A size no fitted frame would have here, so a frame that was not to be touched can be told by
    // its 50.
    frame->SetWidth(50);
    frame->SetHeight(50);
    const Ref<engine::Text> words = support::Spawn<engine::Text>(frame->GetNode());
    words->Wrap = fitting.Wrap;
    words->GetRect()->SetWidth(400);
    const Ref<TextFrameSizeFitter> fitter = frame->GetNode()->AddComponent<TextFrameSizeFitter>();
    fitter->TargetText = words;
    fitter->TargetRect = fitting.HasFrame ? frame : nullptr;
    fitter->TargetLayoutElement =
        fitting.HasLayoutEntry ? frame->GetNode()->AddComponent<engine::LayoutElement>() : nullptr;
    fitter->PaddingWidth = 20;
    fitter->PaddingHeight = 10;

    // Setting the text does the fitting, so the targets and the padding have to be in place before
    // it.
    fitter->SetText("ガチャの説明がここに入ります。とても長い説明なので、折り返すと何行にもなります。");
    // The preferred sizes depend on the text and are therefore read only after it is set. Wrapped
    // words stay 400 wide, which makes a fitted frame 420.
    const float width = fitting.Wrap ? 400.0f : words->PreferredWidth();
    const float height = words->PreferredHeight();
    EXPECT_FLOAT_EQ(words->GetRect()->Width(), width);
    EXPECT_FLOAT_EQ(words->GetRect()->Height(), height);
    EXPECT_EQ(height > 2.0f * static_cast<float>(words->FontSize), fitting.Wrap) << "only wrapped words take lines";
    EXPECT_FLOAT_EQ(frame->Width(), fitting.HasFrame ? width + 20.0f : 50.0f);
    EXPECT_FLOAT_EQ(frame->Height(), fitting.HasFrame ? height + 10.0f : 50.0f);
    if (fitting.HasLayoutEntry)
    {
        // The layout entry is given the padded size, the same as the frame.
        EXPECT_FLOAT_EQ(fitter->TargetLayoutElement->PreferredWidth, width + 20.0f);
        EXPECT_FLOAT_EQ(fitter->TargetLayoutElement->PreferredHeight, height + 10.0f);
    }
}

// Fields left out are false: "Overflowing" has a frame but no layout entry, and "WithoutFrame" has
// neither, so only its words are sized.
INSTANTIATE_TEST_SUITE_P(Texts, TextFitTest,
                         testing::Values(Fitting{"Wrapping", true, true, true}, Fitting{"Overflowing", false, true},
                                         Fitting{"WithoutFrame", true}),
                         [](const auto& info) { return std::string(info.param.Name); });
} // namespace shared_widget_test
