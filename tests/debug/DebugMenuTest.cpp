/*
 * Runs the debug overlay from its prefab and checks its modes, its frame rate line and the rows it
 * builds from a panel's reflected fields. Panels are added to the menu and shown, after which
 * their controls are found by the name of the field they stand for. Values travel both ways
 * between field and control as frames run, so a test changes one side, runs a frame and reads the
 * other. Two small panels declared here cover cases the sample panel is not used for, and the
 * reflection lines at the end give them their rows.
 */
#include "debug/DebugMenu.h"
#include "core/audio/AudioSystem.h"
#include "debug/DebugMenuPanelBase.h"
#include "debug/DebugMenuSimpleNode.h"
#include "debug/panels/AudioDebugMenu.h"
#include "debug/panels/SampleDebugMenu.h"
#include "engine/assets/PackedContent.h"
#include "engine/input/Input.h"
#include "engine/object/Reflect.h"
#include "engine/ui/Ui.h"
#include "engine/ui/Widgets.h"
#include "support/GameTest.h"

namespace debug_menu_test
{
using support::RunFrames;

// Declaration order and numeric order differ, which lets a test tell by which of them the choices
// are listed: by value it is CLOUDY, RAINY, SUNNY.
enum class Weather
{
    SUNNY = 2,
    CLOUDY = 0,
    RAINY = 1,
};

/// Choices, a row of fields side by side and a field left out.
class ChoicePanel : public DebugMenuPanelBase
{
public:
    Weather Sky = Weather::SUNNY;
    Weather NoLabelSky = Weather::CLOUDY;
    // Line and LineEnd hold no value to edit. They mark by their position that the fields between
    // them share one row.
    BeginHorizontal Line;
    bool Left = false;
    bool Right = false;
    EndHorizontal LineEnd;
    // Acts on the field that follows it, so Hidden has to come directly after.
    NoDisp Hide;
    int Hidden = 0;
};

/// Lists with a range and with editable texts.
class ListPanel : public DebugMenuPanelBase
{
public:
    ListPanel()
    {
        // Attributes are tied to a field by its name as text, so renaming the member means
        // changing it here too. The range turns the elements into sliders, and TextArea makes the
        // strings editable.
        SetAttribute("Levels", {.HasRange = true, .Min = 0.0f, .Max = 100.0f});
        SetAttribute("Notes", {.TextArea = true});
    }
    std::vector<int> Levels{10, 20};
    std::vector<std::string> Notes{"a", "b"};
};

/// The overlay as the start-up scene makes it, with the sample panel's window open.
class DebugMenuTest : public support::GameTest
{
protected:
    void SetUp() override
    {
        engine::MountPackedContent(engine::PackedContentFolder(), {.Public = false});
        Menu = engine::Instantiate(engine::Assets::Load<engine::Template>("debug/debug_menu.prefab"))
                   ->GetComponent<DebugMenu>();
        RunFrames(2);
        Sample = Menu->AddPanel<SampleDebugMenu>();
    }

    void OpenSample() { Open(Sample); }

    // Each request steps the mode once, so two of them with a frame after each lead from Hidden
    // over FrameRate to Full. This relies on the overlay being hidden at the start; from Full the
    // same steps would end at FrameRate.
    void Open(const Ref<DebugMenuPanelBase>& panel)
    {
        Menu->SetCloseWindow(true);
        RunFrames(1);
        Menu->SetCloseWindow(true);
        RunFrames(1);
        Menu->ShowOnly(panel);
        RunFrames(2);
    }

    // The row's node bears the field's name, and index picks an input field within it: 1 is y for
    // a vector, or the second element for a list. Asking beyond the last one throws.
    Ref<engine::InputField> Field(std::string_view name, int index = 0) const
    {
        return Sample->GetNode()->FindDescendant(name)->GetComponentsInChildren<engine::InputField>().at(index);
    }

    /// What the developer types: the field's text as it is after the frame.
    static void Type(const Ref<engine::InputField>& field, const std::string& text)
    {
        field->SetText(text);
        RunFrames(1);
    }

    Ref<DebugMenu> Menu;
    Ref<SampleDebugMenu> Sample;
};

TEST_F(DebugMenuTest, TheKeyStepsHiddenFrameRateFullAndHiddenUnlessBlocked)
{
    using Mode = DebugMenu::Mode;
    // The first step already gives FrameRate, so the overlay starts hidden; the fourth shows that
    // the cycle wraps.
    for (const Mode expected : {Mode::FrameRate, Mode::Full, Mode::Hidden, Mode::FrameRate})
    {
        engine::Input::ReleaseDebugKey();
        RunFrames(1);
        EXPECT_EQ(Menu->CurrentMode(), expected);
    }
    // The block holds back the key alone: the mode stays at FrameRate here and moves to Full on
    // the request below.
    Menu->SetCantInActive(true);
    engine::Input::ReleaseDebugKey();
    RunFrames(1);
    EXPECT_EQ(Menu->CurrentMode(), Mode::FrameRate);
    // A panel's request still steps it.
    Menu->SetCloseWindow(true);
    RunFrames(1);
    EXPECT_EQ(Menu->CurrentMode(), Mode::Full);
}

TEST_F(DebugMenuTest, TheFrameRateShowsNothingUntilASecondIsMeasured)
{
    // A delta of zero is shown as zeros and not divided by. 0.02 seconds gives 1 / 0.02 = 50
    // frames and 20 ms.
    EXPECT_EQ(DebugMenuSimpleNode::Format(0.0f), "FPS : 0000 (00.000 ms)");
    EXPECT_EQ(DebugMenuSimpleNode::Format(0.02f), "FPS : 0050 (20.000 ms)");
    const Ref<DebugMenuSimpleNode> line = Menu->SimpleNode;
    // Three quarters of a second are not enough to report. The fourth call completes the second: 4
    // frames, 250 ms on average, and the count starts again from zero.
    for (int frame = 0; frame < 3; ++frame)
        line->Measure(0.25f);
    EXPECT_EQ(line->LastDeltaTime, 0.0f);
    EXPECT_EQ(line->FpsText, "FPS : 0000 (00.000 ms)");
    line->Measure(0.25f);
    EXPECT_EQ(line->FpsText, "FPS : 0004 (250.000 ms)");
    EXPECT_EQ(line->FrameCount, 0.0f);
}

TEST_F(DebugMenuTest, NumbersTakeWhatParsesAndKeepWhatIsBeingTyped)
{
    OpenSample();
    // A lone minus is not a number, so the field keeps 0 while the text is left for the developer
    // to finish.
    Type(Field("Int"), "-");
    EXPECT_EQ(Sample->Int, 0);
    EXPECT_EQ(Field("Int")->GetText(), "-");
    Type(Field("Int"), "-5");
    EXPECT_EQ(Sample->Int, -5);

    // A float keeps its point while typed; a vector's component loses it.
    Type(Field("Float"), "1.");
    // The extra frame gives the row a chance to write the value back over the text. "1." already
    // reads as 1, so a float field has no need to, whereas the vector's component is rewritten as
    // "1".
    RunFrames(1);
    EXPECT_EQ(Sample->Float, 1.0f);
    EXPECT_EQ(Field("Float")->GetText(), "1.");
    Type(Field("Vector2", 1), "1.");
    RunFrames(1);
    EXPECT_EQ(Sample->Vector2.y, 1.0f);
    EXPECT_EQ(Field("Vector2", 1)->GetText(), "1");

    // A value changed in code replaces a text that parses.
    Sample->Int = 12;
    RunFrames(1);
    EXPECT_EQ(Field("Int")->GetText(), "12");
}

TEST_F(DebugMenuTest, ControlsWriteBackAndListsGrowTheirRows)
{
    OpenSample();
    const Ref<engine::Slider> slider =
        Sample->GetNode()->FindDescendant("IntSlider")->GetComponentInChildren<engine::Slider>();
    // An integer field drops the fraction and does not round: 42.9 becomes 42.
    slider->SetValue(42.9f);
    RunFrames(1);
    EXPECT_EQ(Sample->IntSlider, 42);

    const Ref<engine::Toggle> toggle = Sample->GetNode()->FindDescendant("Toggle")->GetComponent<engine::Toggle>();
    toggle->SetIsOn(true);
    RunFrames(1);
    EXPECT_TRUE(Sample->Toggle);

    // All three clicks come before the next frame, and each must add one element to both lists.
    // The frame that follows creates the missing rows.
    for (int press = 0; press < 3; ++press)
        engine::Ui::Click(Sample->GetNode()->FindDescendant("Button"));
    RunFrames(1);
    EXPECT_EQ(Sample->Ints.size(), 3u);
    EXPECT_EQ(Sample->Texts.size(), 3u);
    EXPECT_EQ(Sample->GetNode()->FindDescendant("Ints")->GetComponentsInChildren<engine::InputField>().size(), 3u);
    std::vector<std::string> shown;
    for (const Ref<engine::Text>& text :
         Sample->GetNode()->FindDescendant("Texts")->GetComponentsInChildren<engine::Text>())
        shown.push_back(text->GetText());
    EXPECT_EQ(shown, Sample->Texts);
    Type(Field("Ints", 1), "77");
    EXPECT_EQ(Sample->Ints[1], 77);
}

TEST_F(DebugMenuTest, ARangedListSlidesEachElementAndAnEditableListCaptionsItsTexts)
{
    const Ref<ListPanel> panel = Menu->AddPanel<ListPanel>();
    Open(panel);
    const auto sliders = panel->GetNode()->FindDescendant("Levels")->GetComponentsInChildren<engine::Slider>();
    ASSERT_EQ(sliders.size(), 2u);
    EXPECT_EQ(sliders[1]->Value(), 20.0f);
    // The list holds integers, so the fraction is cut here as well, and moving one slider must
    // leave the other element at 10.
    sliders[1]->SetValue(42.9f);
    RunFrames(1);
    EXPECT_EQ(panel->Levels, (std::vector<int>{10, 42}));

    const Ref<engine::Node> notes = panel->GetNode()->FindDescendant("Notes");
    const auto fields = notes->GetComponentsInChildren<engine::InputField>();
    ASSERT_EQ(fields.size(), 2u);
    Type(fields[1], "bee");
    RunFrames(1);
    EXPECT_EQ(panel->Notes[1], "bee");
    std::vector<std::string> captions;
    // Other texts may sit under the same node, so just those named Caption are gathered. A caption
    // is the list's name followed by the element's text and follows an edit: "Notesb" turns into
    // "Notesbee".
    for (const Ref<engine::Text>& text : notes->GetComponentsInChildren<engine::Text>())
    {
        if (text->GetNode()->Name == "Caption")
            captions.push_back(text->GetText());
    }
    EXPECT_EQ(captions, (std::vector<std::string>{"Notesa", "Notesbee"}));
}

TEST_F(DebugMenuTest, UnmutingGivesBackTheVolumeOfTheMomentOfMuting)
{
    engine::Instantiate(engine::Assets::Load<engine::Template>("startup/common_systems.prefab"));
    RunFrames(2);
    const Ref<AudioSystem> audio = AudioSystem::Instance();
    const Ref<AudioDebugMenu> panel = Menu->GetPanel<AudioDebugMenu>();
    Menu->SetCloseWindow(true);
    RunFrames(1);
    Menu->SetCloseWindow(true);
    RunFrames(1);
    Menu->ShowOnly(panel);
    // The second round uses another volume on purpose of comparison: if the value kept from the
    // first muting were used again, 0.6 would come back where 0.3 is expected.
    for (const float volume : {0.6f, 0.3f})
    {
        audio->SetBgmVolume(volume);
        panel->MuteBgm = true;
        RunFrames(1);
        EXPECT_EQ(audio->BgmVolume(), 0.0f);
        panel->MuteBgm = false;
        RunFrames(1);
        EXPECT_NEAR(audio->BgmVolume(), volume, 1e-4f);
    }
}

TEST_F(DebugMenuTest, AChoiceListsTheValuesInOrderAndClosesOnAPick)
{
    const Ref<ChoicePanel> panel = Menu->AddPanel<ChoicePanel>();
    Menu->SetCloseWindow(true);
    RunFrames(1);
    Menu->SetCloseWindow(true);
    RunFrames(1);
    Menu->ShowOnly(panel);
    RunFrames(2);
    const Ref<engine::Node> sky = panel->GetNode()->FindDescendant("Sky");
    EXPECT_EQ(sky->FindDescendant("Current")->GetComponentInChildren<engine::Text>()->GetText(), "SUNNY");
    engine::Ui::Click(sky->FindDescendant("Current"));
    RunFrames(1);
    std::vector<std::string> names;
    for (const Ref<engine::Node>& choice : sky->FindDescendant("Choices")->Children())
        names.push_back(choice->Name);
    EXPECT_EQ(names, (std::vector<std::string>{"CLOUDY", "RAINY", "SUNNY"}));
    // Picking does two things within the frame: it writes the value to the panel's field and hides
    // the list.
    engine::Ui::Click(sky->FindDescendant("RAINY"));
    RunFrames(1);
    EXPECT_EQ(panel->Sky, Weather::RAINY);
    EXPECT_FALSE(sky->FindDescendant("Choices")->IsActiveSelf());

    // Opening a second choice list closes the first.
    const Ref<engine::Node> other = panel->GetNode()->FindDescendant("NoLabelSky");
    // Both clicks land before a frame runs, so the second opening has to close the first list by
    // itself.
    engine::Ui::Click(sky->FindDescendant("Current"));
    engine::Ui::Click(other->FindDescendant("Current"));
    RunFrames(1);
    EXPECT_FALSE(sky->FindDescendant("Choices")->IsActiveSelf());
    EXPECT_TRUE(other->FindDescendant("Choices")->IsActiveSelf());

    // A name beginning "NoLabel" shows the value alone; the side-by-side fields share one line; Hidden has no row.
    EXPECT_FALSE(panel->GetNode()->FindDescendant("NoLabelSky")->FindDescendant("Caption")->IsActiveSelf());
    EXPECT_EQ(panel->GetNode()->FindDescendant("Left")->Parent(), panel->GetNode()->FindDescendant("Right")->Parent());
    EXPECT_FALSE(panel->GetNode()->FindDescendant("Hidden"));
}
} // namespace debug_menu_test

// SUNNY is named first here too, so the sorted list of choices does not come from this order.
REFLECT_ENUM(debug_menu_test::Weather, SUNNY, CLOUDY, RAINY);
REFLECT(debug_menu_test::ListPanel, DebugMenuPanelBase, FIELDS(Levels, Notes));
// The order of the names matters as much as the names: Line and LineEnd must enclose Left and
// Right, and Hide must stand just before Hidden.
REFLECT(debug_menu_test::ChoicePanel, DebugMenuPanelBase,
        FIELDS(Sky, NoLabelSky, Line, Left, Right, LineEnd, Hide, Hidden));
