#pragma once

#include <string_view>

/// The named layers that nodes are on and that cameras and rays choose from.
namespace engine::Layers
{
constexpr int Default = 0;
constexpr int AllMask = -1;

/// The number of "Default", "UI", "3DTarget", "HomeStage", "SubEffect", "RenderTarget", "Overlay" or
/// "Presentation". Any other name is an error and gives `Default`.
int FromName(std::string_view name);

constexpr int Mask(int layer)
{
    return static_cast<int>(1u << layer);
}

constexpr bool Contains(int mask, int layer)
{
    return (mask & Mask(layer)) != 0;
}
} // namespace engine::Layers
