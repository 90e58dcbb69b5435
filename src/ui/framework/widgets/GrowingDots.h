#pragma once

namespace engine
{
class Text;
}

/// The dots after a waiting label: one more each interval, up to three, and then none again.
class GrowingDots
{
public:
    /// Moves the label's dots on by this frame's time.
    void Advance(engine::Text& label, float interval);

private:
    float _Timer = 0.0f;
};
