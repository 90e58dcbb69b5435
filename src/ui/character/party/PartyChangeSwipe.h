#pragma once

#include "core/Core.h"

class FixedScrollRect;

/// Turns a ring of party pages by a quick sideways stroke of a finger that began outside the menus.
class PartyChangeSwipe : public engine::Component
{
public:
    Ref<FixedScrollRect> fixedScrollRect;

protected:
    void OnFrame() override;

private:
    /// How far, in the screen's own pixels, the finger must move in one frame to turn the ring.
    static constexpr float StrokePerFrame = 20.0f;
};
