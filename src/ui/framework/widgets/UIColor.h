#pragma once

#include "engine/math/Color.h"

/// The standard colours of element, state and value texts.
struct UIColor
{
    static constexpr engine::Color Red{1.0f, 0.5f, 0.0f};
    static constexpr engine::Color Blue{0.0f, 1.0f, 1.0f};
    static constexpr engine::Color Green{0.0f, 0.8f, 0.0f};
    static constexpr engine::Color Gold{1.0f, 1.0f, 0.0f};
    static constexpr engine::Color Purple{0.5f, 0.0f, 1.0f};
    static constexpr engine::Color LuckBoost = engine::Color::FromBytes(0, 255, 68);
};
