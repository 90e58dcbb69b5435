#include "debug/DebugMenuSimpleNode.h"

#include "engine/math/Scalar.h"
#include "engine/scene/Time.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

REFLECT(DebugMenuSimpleNode, engine::Component, FIELDS(Label));

namespace debug_menu_simple_node
{
constexpr float MeasuringPeriod = 1.0f;
} // namespace debug_menu_simple_node

void DebugMenuSimpleNode::OnEnabled()
{
    // The line shows what was measured before it was hidden until this frame's own is counted.
    FpsText = Format(LastDeltaTime);
    Label->SetText(FpsText);
}

void DebugMenuSimpleNode::OnFrame()
{
    Measure(engine::Time::UnscaledDelta());
}

void DebugMenuSimpleNode::Measure(float unscaledSeconds)
{
    TimeAmount += unscaledSeconds;
    FrameCount += 1.0f;
    if (TimeAmount >= debug_menu_simple_node::MeasuringPeriod)
    {
        LastDeltaTime = TimeAmount / FrameCount;
        TimeAmount = 0.0f;
        FrameCount = 0.0f;
    }
    FpsText = Format(LastDeltaTime);
    Label->SetText(FpsText);
}

std::string DebugMenuSimpleNode::Format(float lastDeltaTime)
{
    // Until a second has been measured there is no interval to divide by.
    const int framesPerSecond = lastDeltaTime > 0.0f ? engine::ToInt<int>(1.0f / lastDeltaTime) : 0;
    return fmt::format("FPS : {:04d} ({:06.3f} ms)", framesPerSecond, lastDeltaTime * 1000.0f);
}
