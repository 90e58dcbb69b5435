/*
 * Turns a layer name into its number, which is its place in a fixed table, so reordering the table
 * renumbers the layers.
 */
#include "engine/render/Layers.h"

#include "engine/object/Log.h"

#include <algorithm>
#include <array>

namespace engine::Layers
{
int FromName(std::string_view name)
{
    // content/lib/art/layers.lua numbers the layers in the same order.
    static constexpr std::array<std::string_view, 8> Names{"Default",   "UI",           "3DTarget", "HomeStage",
                                                           "SubEffect", "RenderTarget", "Overlay",  "Presentation"};
    // The match is exact: "UI" gives 1, while "ui" is logged and gives 0.
    const auto found = std::ranges::find(Names, name);
    if (found != Names.end())
        return static_cast<int>(found - Names.begin());
    Log::Error("There is no layer named \"{}\".", name);
    return Default;
}
} // namespace engine::Layers
