/*
 * Sets the attributes that some of the sample fields need, a range or a multi-line box, and binds
 * the button that changes the text and the lists.
 */
#include "debug/panels/SampleDebugMenu.h"

#include "engine/math/Random.h"
#include "engine/scene/Time.h"

#include <fmt/format.h>

REFLECT(SampleDebugMenu, DebugMenuPanelBase,
        FIELDS(Button, Toggle, Int, IntSlider, Float, FloatSlider, Vector2, Vector3, Text, TextArea, Ints, Floats,
               Texts));

namespace sample_debug_menu
{
constexpr float SliderMax = 100.0f;
constexpr int RandomBelow = 100;
constexpr float RandomFloatMax = 10.0f;
} // namespace sample_debug_menu

void SampleDebugMenu::OnCreated()
{
    using namespace sample_debug_menu;
    DebugMenuPanelBase::OnCreated();
    SetName("Sample Debug Menu");
    SetWindowSize({0.8f, 0.5f});
    // The integer slider takes its limits as floats too, so both sliders share SliderMax and run
    // from 0 to 100.
    SetAttribute("IntSlider", {.HasRange = true, .Min = 0.0f, .Max = SliderMax});
    SetAttribute("FloatSlider", {.HasRange = true, .Min = 0.0f, .Max = SliderMax});
    SetAttribute("TextArea", {.TextArea = true});
    Button.Invoke = [this] { ButtonAction(); };
}

void SampleDebugMenu::ButtonAction()
{
    using namespace sample_debug_menu;
    // Text is overwritten at each press while the lists grow: three presses leave one time and
    // three elements in each list.
    Text = fmt::format("{}", engine::Time::Now());
    Ints.push_back(engine::Random::Range(0, RandomBelow));
    Floats.push_back(engine::Random::Range(0.0f, RandomFloatMax));
    Texts.push_back("hoge" + std::to_string(engine::Random::Range(0, RandomBelow)));
}
