#pragma once

#include "core/Core.h"

#include <string>

namespace engine
{
class Text;
}

/// The overlay's one-line read-out of the frame rate, averaged over each second.
class DebugMenuSimpleNode : public engine::Component
{
public:
    Ref<engine::Text> Label;

    std::string FpsText;
    /// The average frame interval of the last whole second; 0 until one has been measured.
    float LastDeltaTime = 0.0f;
    float FrameCount = 0.0f;
    float TimeAmount = 0.0f;

    /// Counts one frame of that many unscaled seconds and rebuilds the line.
    void Measure(float unscaledSeconds);
    /// "FPS : 0050 (20.000 ms)"; before the first second, "FPS : 0000 (00.000 ms)".
    static std::string Format(float lastDeltaTime);

protected:
    void OnEnabled() override;
    void OnFrame() override;
};
