/*
 * Checks the splitting of seconds into calendar parts and the widget that ties a slider, a text
 * field and four time labels together. The fixture builds that widget by hand from bare nodes.
 * Tests change the field or the slider, call the matching sync method and compare the other side.
 */
#include "debug/cheat/ConvertTime.h"
#include "debug/cheat/HomeCheatMenuSliderLinkage.h"
#include "engine/ui/Widgets.h"
#include "support/GameTest.h"

namespace cheat_widget_test
{
using support::RunFrames;

TEST(ConvertTimeTest, SecondsSplitIntoYearsMonthsDaysAndHours)
{
    struct Case
    {
        int Seconds;
        std::array<int, 4> Parts;
    };
    // Years count 365 days and months 30. For 100000000, three years leave 5392000, two months
    // leave 208000, two days leave 35200, and that holds nine hours. Negative input rounds towards
    // zero: -90061 is minus one day and minus one hour.
    for (const Case& split : std::vector<Case>{{0, {0, 0, 0, 0}},
                                               {3599, {0, 0, 0, 0}},
                                               {86400, {0, 0, 1, 0}},
                                               {2592000, {0, 1, 0, 0}},
                                               {31535999, {0, 12, 4, 23}},
                                               {31536000, {1, 0, 0, 0}},
                                               {100000000, {3, 2, 2, 9}},
                                               {-90061, {0, 0, -1, -1}}})
    {
        int rest = split.Seconds;
        // Each call takes its share out of rest, so the order from years down to hours matters.
        // Braces evaluate their items from left to right, which keeps it.
        const std::array<int, 4> parts{ConvertTime::SecondToYear(rest), ConvertTime::SecondToMonth(rest),
                                       ConvertTime::SecondToDay(rest), ConvertTime::SecondToHour(rest)};
        EXPECT_EQ(parts, split.Parts) << split.Seconds;
    }
}

/// A time widget on a slider named as the converter reads it, with its field and four labels.
class CheatWidgetTest : public support::GameTest
{
protected:
    void SetUp() override
    {
        const Ref<engine::Node> root = engine::Node::Create("ChangePresentTimeSlider");
        Slider = root->AddComponent<engine::Slider>();
        Slider->MinValue = 0.0f;
        // The half makes the whole limit differ from the slider's own: typed values stop at 99.
        Slider->MaxValue = 99.5f;
        const Ref<engine::Node> field = engine::Node::Create("Field", root);
        Field = field->AddComponent<engine::InputField>();
        Field->Label = field->AddComponent<engine::Text>();
        Widget = root->AddComponent<HomeCheatMenuSliderLinkageTime>();
        Widget->Slider = Slider;
        Widget->InputFieldText = Field;
        for (Ref<engine::Text>* label : {&Widget->TextYear, &Widget->TextMonth, &Widget->TextDay, &Widget->TextHour})
            *label = engine::Node::Create("Label", root)->AddComponent<engine::Text>();
        RunFrames(1);
    }

    Ref<engine::Slider> Slider;
    Ref<engine::InputField> Field;
    Ref<HomeCheatMenuSliderLinkageTime> Widget;
};

TEST_F(CheatWidgetTest, TypedValuesAreClampedToTheSlidersWholeLimits)
{
    Field->SetText("150");
    Widget->SyncInputField();
    EXPECT_EQ(Field->GetText(), "99");
    EXPECT_EQ(Slider->Value(), 99.0f);

    // 99 less 120 would be -21, which is held at the lower limit of 0; adding 30 then starts from
    // that 0.
    Widget->AddTimeButton(-120);
    EXPECT_EQ(Field->GetText(), "0");
    Widget->AddTimeButton(30);
    EXPECT_EQ(Slider->Value(), 30.0f);

    // Text that is no whole number changes nothing.
    Field->SetText("12x");
    Widget->SyncInputField();
    EXPECT_EQ(Field->GetText(), "12x");
    EXPECT_EQ(Slider->Value(), 30.0f);
}

TEST_F(CheatWidgetTest, TheLabelsShowTheNamedSlidersTime)
{
    // The limit is raised first, or the value would be clamped. 100000000 fits a float exactly, so
    // the field shows each digit.
    Slider->MaxValue = 1e9f;
    Slider->SetValue(100000000.0f);
    Widget->SyncSlider();
    EXPECT_EQ(Field->GetText(), "100000000");
    EXPECT_EQ(Widget->TextYear->GetText(), "3");
    EXPECT_EQ(Widget->TextMonth->GetText(), "2");
    EXPECT_EQ(Widget->TextDay->GetText(), "2");
    EXPECT_EQ(Widget->TextHour->GetText(), "9");
}
} // namespace cheat_widget_test
