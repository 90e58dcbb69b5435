/*
 * Builds small screens of widgets, moves a simulated pointer or typed text through them and checks
 * what the widgets did after some frames. The fixture makes a canvas node that the widgets hang
 * under, and its helpers add rectangles, buttons that count their clicks, and masked lists. A
 * stroke is spread over several frames, because the widgets respond to input while frames run.
 * Positions are in screen units with y pointing up.
 */
#include "engine/input/Input.h"
#include "engine/render/Texture.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tween.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiElement.h"
#include "engine/ui/Widgets.h"
#include "support/engine/EngineTest.h"

#include <algorithm>
#include <functional>

namespace widget_test
{
using namespace engine;
using support::RunFrames;

class WidgetTest : public testing::Test
{
protected:
    // Half of 1080 by 1920. A rectangle placed without an offset under the screen node is centred
    // here, so this is where the tests press.
    static constexpr Vec2 Middle{540, 960};

    WidgetTest()
    {
        Screen = support::Spawn<UiRect>()->GetNode();
        Screen->AddComponent<Canvas>();
    }

    static Ref<UiRect> Rect(const Ref<Node>& parent, Vec2 size, Vec2 position = {})
    {
        const Ref<UiRect> rect = support::Spawn<UiRect>(parent);
        rect->SizeDelta = size;
        rect->AnchoredPosition = position;
        return rect;
    }

    // Each widget gets a node of its own with a rectangle on it, so two calls with the same parent
    // make siblings.
    template <class Widget>
    static Ref<Widget> Add(const Ref<Node>& parent, Vec2 size, Vec2 position = {})
    {
        return Rect(parent, size, position)->GetNode()->AddComponent<Widget>();
    }

    Ref<Button> CountingButton(const Ref<Node>& parent, Vec2 size, Vec2 position = {})
    {
        const Ref<Button> button = Add<Button>(parent, size, position);
        // The listener writes to the fixture's counter, which all counting buttons of a test
        // share.
        button->OnClick.Add(button.Get(), [this] { ++Clicks; });
        return button;
    }

    Ref<ScrollView> List(float contentHeight)
    {
        const Ref<ScrollView> view = Add<ScrollView>(Screen, {600, 600});
        view->GetNode()->AddComponent<Mask>();
        view->Content = Rect(view->GetNode(), {600, contentHeight});
        // Hangs the content from the middle of the view's top edge. A y of 0 then shows the start
        // of the list, and scrolling on makes y grow.
        view->Content->AnchorMin = view->Content->AnchorMax = view->Content->Pivot = {0.5f, 1};
        return view;
    }

    // Moves a tenth of the way per frame, so a stroke of 300 goes 30 at a time. The last move
    // lands exactly on the end and gets a frame of its own before the release; the frames after it
    // let the click arrive.
    static void Drag(Vec2 from, Vec2 to)
    {
        constexpr int Steps = 10;
        RunFrames();
        Input::PressPointer(from);
        for (int step = 1; step <= Steps; ++step)
        {
            RunFrames();
            // Without the cast the division would be between integers and give 0 until the last
            // step.
            Input::MovePointer(Lerp(from, to, static_cast<float>(step) / Steps));
        }
        RunFrames();
        Input::ReleasePointer(to);
        RunFrames(2);
    }

    // Presses and releases in one place, but over as many frames as a real stroke.
    static void Tap(Vec2 position) { Drag(position, position); }

    Ref<Node> Screen;
    int Clicks = 0;
};

TEST_F(WidgetTest, AStretchedRectangleFollowsAFieldOfItsParent)
{
    const Ref<UiRect> parent = Rect(Screen, {400, 200}, {100, 0});
    const Ref<UiRect> child = Rect(parent->GetNode(), {-40, 50});
    child->AnchorMin = {0, 1};
    child->AnchorMax = {1, 1};
    // Changes the plain field after the child was set up; the child must pick it up without being
    // told.
    parent->SizeDelta = {600, 300};
    RunFrames();
    // Stretched from edge to edge, the width is the parent's 600 plus the child's own -40.
    EXPECT_FLOAT_EQ(child->Width(), 560);
    // The parent is centred at (640, 960) and 300 tall, so its top edge, where the child is
    // anchored, lies at 960 + 150 = 1110.
    EXPECT_EQ(child->ScreenPosition(), (Vec2{640, 1110}));
}

TEST_F(WidgetTest, AColumnIsAsTallAsItsActiveChildren)
{
    const Ref<VerticalLayout> column = Add<VerticalLayout>(Screen, {300, 0});
    column->Spacing = 10;
    column->GetNode()->AddComponent<SizeFitter>()->FitHeight = true;
    const Ref<UiRect> first = Rect(column->GetNode(), {100, 100});
    Rect(column->GetNode(), {100, 500})->GetNode()->SetActive(false);
    const Ref<UiRect> last = Rect(column->GetNode(), {100, 100});
    RunFrames();
    // 100 + 10 + 100: the inactive child adds neither its 500 nor a second gap.
    EXPECT_FLOAT_EQ(column->GetRect()->Height(), 210);
    EXPECT_FLOAT_EQ(first->ScreenCenter().y - last->ScreenCenter().y, 110);
}

TEST_F(WidgetTest, AClickIsAPressAndAReleaseOnTheSameButton)
{
    const Ref<Button> button = CountingButton(Screen, {200, 100});
    // The button reaches only 50 above the middle, so this stroke ends well off it, and the next
    // one begins off it.
    Drag(Middle, Middle + Vec2{0, 300});
    Drag(Middle + Vec2{0, 300}, Middle);
    EXPECT_EQ(Clicks, 0);
    Tap(Middle);
    EXPECT_EQ(Clicks, 1);
    button->Interactable = false;
    Tap(Middle);
    EXPECT_EQ(Clicks, 1);
}

// A switched-off button must not read as lit: a bright face that is only darkened still looks ready to press.
TEST_F(WidgetTest, ASwitchedOffButtonDimsAndGreysItsLabelAndBadgeWithIt)
{
    const Ref<Button> button = CountingButton(Screen, {200, 100});
    const Ref<Image> face = button->GetNode()->AddComponent<Image>();
    const Ref<Text> label = Add<Text>(button->GetNode(), {200, 40});
    // The badge sits two nodes below the button, as the inner Rect makes one and Add another, so
    // the dimming has to reach deeper than direct children.
    const Ref<Image> badge = Add<Image>(Rect(button->GetNode(), {60, 48})->GetNode(), {60, 48});
    const auto looks = [&] {
        std::vector<std::pair<float, float>> found;
        for (const UiElement& element : CollectElements(*Screen->GetComponent<Canvas>()))
            if (element.Graphic == face.Get() || element.Graphic == label.Get() || element.Graphic == badge.Get())
                found.emplace_back(element.Brightness, element.Saturation);
        return found;
    };
    using Look = std::pair<float, float>;
    RunFrames();
    EXPECT_THAT(looks(), testing::ElementsAre(Look{1.0f, 1.0f}, Look{1.0f, 1.0f}, Look{1.0f, 1.0f}));
    button->Interactable = false;
    RunFrames();
    const Look off{button->DisabledBrightness, button->DisabledSaturation};
    // Makes sure that the settings really dim and grey; were they both 1, the comparison below
    // would hold for a button that had not changed.
    ASSERT_LT(off.first, 0.9f);
    ASSERT_LT(off.second, 0.5f);
    EXPECT_THAT(looks(), testing::ElementsAre(off, off, off));
}

TEST_F(WidgetTest, ACoverShieldsAButtonUnlessItsGroupLetsTouchesThrough)
{
    CountingButton(Screen, {200, 100});
    // Added after the button and larger than it, so it lies on top and takes the touch.
    const Ref<Image> cover = Add<Image>(Screen, {800, 800});
    cover->RaycastTarget = true;
    Tap(Middle);
    EXPECT_EQ(Clicks, 0);
    EXPECT_THAT(Ui::ReachableButtons(), testing::IsEmpty());

    cover->GetNode()->AddComponent<CanvasGroup>()->BlocksRaycasts = false;
    Tap(Middle);
    EXPECT_EQ(Clicks, 1);
}

TEST_F(WidgetTest, ABoxCountsAsCoveredOnlyUnderAnOpaqueCoverOfTheWholeScreen)
{
    const Ref<UiRect> screen = Screen->GetComponent<UiRect>();
    screen->AnchorMin = {0, 0};
    screen->AnchorMax = {1, 1};
    // With the anchors in opposite corners, a zero size delta makes the rectangle exactly as large
    // as the screen.
    screen->SizeDelta = {};
    Add<Image>(Screen, {200, 100})->GetNode()->Name = "Under";
    const Ref<Image> cover = Add<Image>(Screen, {});
    const auto white = New<BitmapTexture>(1, 1);
    // Sets the alpha to 255 along with the colours, so that the cover counts as opaque.
    std::fill(white->Content.Pixels.begin(), white->Content.Pixels.end(), uint8_t{255});
    cover->Sprite = New<Sprite>();
    cover->Sprite->Texture = white;
    cover->GetNode()->GetComponent<UiRect>()->AnchorMin = {0, 0};
    cover->GetNode()->GetComponent<UiRect>()->AnchorMax = {1, 1};
    Add<Image>(Screen, {200, 100})->GetNode()->Name = "Over";
    const auto covered = [](const char* name) {
        const std::vector<Ui::ShownBox> shown = Ui::VisibleBoxes(name);
        // The size is checked first, so front() is not called on an empty list.
        return shown.size() == 1 && shown.front().IsCovered;
    };
    RunFrames();
    EXPECT_TRUE(covered("Under"));
    EXPECT_FALSE(covered("Over"));

    // Half faded in, the cover still lets the screen behind it show.
    cover->Color.a = 0.5f;
    RunFrames();
    EXPECT_FALSE(covered("Under"));

    cover->Color.a = 1.0f;
    // Now the cover ends at half the screen's height and leaves the upper half of the centred box
    // in view.
    cover->GetNode()->GetComponent<UiRect>()->AnchorMax = {1, 0.5f};
    RunFrames();
    EXPECT_FALSE(covered("Under"));
}

TEST_F(WidgetTest, AButtonMayDestroyItsOwnScreen)
{
    // Runs after the counting listener, so the first tap still counts before the screen goes. The
    // second tap finds no button, and the count stays at 1.
    CountingButton(Screen, {200, 100})->OnClick.Add(Screen.Get(), [this] { Screen->Destroy(); });
    Tap(Middle);
    Tap(Middle);
    EXPECT_EQ(Clicks, 1);
}

TEST_F(WidgetTest, DraggingARowScrollsTheListInsteadOfClicking)
{
    const Ref<ScrollView> view = List(3000);
    // One button fills the whole content, so any press inside the view begins on it.
    CountingButton(view->Content->GetNode(), {600, 3000});
    Drag(Middle, Middle + Vec2{0, 200});
    const float released = view->Content->AnchoredPosition.y;
    EXPECT_GT(released, 100);
    // The list glides on after the finger has lifted, so it must end further than where it was let
    // go.
    RunFrames(300);
    EXPECT_GT(view->Content->AnchoredPosition.y, released);

    // The view is 600 tall and ends 300 below the middle. This point is 400 below it, on the row
    // but outside the mask.
    Tap(Middle - Vec2{0, 400});
    EXPECT_EQ(Clicks, 0) << "The mask hides that part of the row.";
    Tap(Middle);
    EXPECT_EQ(Clicks, 1);
}

// Whichever way the finger wanders over a row, it was scrolling the list, even across the list's direction.
TEST_F(WidgetTest, NoDragOverARowOfAListIsATap)
{
    for (const bool isHorizontal : {false, true})
    {
        SCOPED_TRACE(isHorizontal ? "a list across" : "a list down");
        // The counter belongs to the fixture and would carry the first round's tap into the
        // second.
        Clicks = 0;
        const Ref<ScrollView> view = List(3000);
        view->Horizontal = isHorizontal;
        view->Vertical = !isHorizontal;
        CountingButton(view->Content->GetNode(), {600, 3000});
        // Long and short strokes, along the list and across it; the short ones are about 30 long.
        for (const Vec2 stroke : {Vec2{0, 200}, Vec2{200, 0}, Vec2{-30, 5}, Vec2{5, -30}})
            Drag(Middle, Middle + stroke);
        EXPECT_EQ(Clicks, 0);
        // About 17 long, against the 30 that already counted as a drag.
        Drag(Middle, Middle + Vec2{12, -12});
        EXPECT_EQ(Clicks, 1) << "A finger that stays within the drag's threshold still taps.";
        // The next round's list takes the same place, so this one must be gone first.
        view->GetNode()->Destroy();
        RunFrames();
    }
}

// A press on a button that is switched off, or whose panel is still coming in, stays no tap when the button comes on
// before the finger lifts; the next press is one.
TEST_F(WidgetTest, APressThatBeganOnAButtonSwitchedOffIsNoTap)
{
    const Ref<CanvasGroup> panel = Rect(Screen, {1080, 1920})->GetNode()->AddComponent<CanvasGroup>();
    const Ref<Button> button = CountingButton(panel->GetNode(), {400, 200});
    // Switches off, presses, switches on and then releases, with a frame after each step so that
    // the button lives through each state.
    const auto pressWhileOff = [&](const std::function<void(bool)>& setOn) {
        setOn(false);
        RunFrames();
        Input::PressPointer(Middle);
        RunFrames();
        setOn(true);
        RunFrames();
        Input::ReleasePointer(Middle);
        RunFrames(2);
    };
    pressWhileOff([&](bool isOn) { button->Interactable = isOn; });
    pressWhileOff([&](bool isOn) { panel->Interactable = isOn; });
    EXPECT_EQ(Clicks, 0);
    Tap(Middle);
    EXPECT_EQ(Clicks, 1);
}

// A button that only takes taps in place lets a flick across it pass, as the finger that wanders and comes back does
// not; an ordinary button still takes both as taps.
TEST_F(WidgetTest, AButtonThatClicksOnlyInPlaceTakesNoFlick)
{
    const Ref<Button> button = CountingButton(Screen, {800, 800});
    // The button reaches 400 from the middle, so a stroke of 300 both begins and ends on it.
    Drag(Middle, Middle + Vec2{0, 300});
    EXPECT_EQ(Clicks, 1);

    button->ClicksOnlyInPlace = true;
    Drag(Middle, Middle + Vec2{0, 300});
    Drag(Middle, Middle + Vec2{15, 0});
    EXPECT_EQ(Clicks, 2) << "Only the short stroke is a tap.";
    Tap(Middle);
    EXPECT_EQ(Clicks, 3);
}

TEST_F(WidgetTest, AListSpringsBackFromBeyondItsEnd)
{
    const Ref<ScrollView> view = List(3000);
    // Pulls the content down from its start, where there is nothing more to show, so y goes below
    // 0.
    Drag(Middle, Middle - Vec2{0, 250});
    EXPECT_LT(view->Content->AnchoredPosition.y, -20);
    RunFrames(120);
    EXPECT_NEAR(view->Content->AnchoredPosition.y, 0, 1);
}

TEST_F(WidgetTest, ExactlyOneToggleOfAGroupIsOn)
{
    const Ref<ToggleGroup> group = Screen->AddComponent<ToggleGroup>();
    const Ref<Toggle> left = Add<Toggle>(Screen, {100, 100}, {-100, 0});
    const Ref<Toggle> right = Add<Toggle>(Screen, {100, 100}, {100, 0});
    left->Group = right->Group = group;
    left->SetIsOn(true);
    Tap(Middle + Vec2{100, 0});
    // A second tap on the toggle that is already on must not switch it off, or the group would
    // have none on.
    Tap(Middle + Vec2{100, 0});
    EXPECT_FALSE(left->IsOn());
    EXPECT_TRUE(right->IsOn());
}

TEST_F(WidgetTest, AFieldCountsAndErasesWholeCharacters)
{
    const Ref<InputField> field = Add<InputField>(Screen, {600, 100});
    field->Label = Add<Text>(field->GetNode(), {600, 100});
    field->CharacterLimit = 3;
    std::vector<std::string> entered;
    field->OnEndEdit.Add(field.Get(), [&](std::string text) { entered.push_back(std::move(text)); });

    // Gives the field the focus, so that it takes the typed text below.
    Tap(Middle);
    // Four characters of three bytes each in UTF-8. The limit of 3 must count characters, as three
    // bytes would keep just the first.
    Input::PendingText().Typed = "ゆうしゃ";
    RunFrames();
    EXPECT_EQ(field->GetText(), "ゆうし");
    // The erasing is applied before the submission, so the text handed over is already one
    // character shorter.
    Input::PendingText() = {.Backspaces = 1, .Submitted = true};
    RunFrames();
    EXPECT_THAT(entered, testing::ElementsAre("ゆう"));
    EXPECT_FALSE(Input::IsTextInputActive());
}

TEST_F(WidgetTest, ATweenEndsExactlyOnItsGoalAndNotAtAllWithoutItsOwner)
{
    float value = 0;
    int completions = 0;
    // OutBack swings past its goal before it settles, so the last step has to set the value to the
    // goal itself.
    const TweenOptions options{.Time = 0.5f, .Easing = Ease::OutBack, .OnComplete = [&] { ++completions; }};
    Tween::Value(Screen, 0.0f, 10.0f, options, [&](float now) { value = now; });
    RunFrames(60);
    EXPECT_FLOAT_EQ(value, 10);

    Tween::ScaleTo(Screen, {2, 2, 2}, options);
    // The owner goes before the second tween has run, so its OnComplete must not be called and the
    // count stays at the first tween's 1.
    Screen->Destroy();
    RunFrames(60);
    EXPECT_EQ(completions, 1);
}
} // namespace widget_test
