#include "engine/render/DrawList.h"

#include <algorithm>

namespace engine
{
PackedColor PackColor(const Color& color, float glow)
{
    const auto toByte = [](float value) { return static_cast<uint8_t>(Clamp01(value) * 255.0f + 0.5f); };
    const float alpha = Clamp01(color.a);
    return {toByte(color.r * alpha), toByte(color.g * alpha), toByte(color.b * alpha), toByte(alpha * (1.0f - glow))};
}

bool DrawState::operator==(const DrawState& other) const
{
    return Picture == other.Picture && Clip == other.Clip && Saturation == other.Saturation &&
           DepthTest == other.DepthTest;
}

void DrawList::AddQuad(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c, const DrawVertex& d)
{
    static constexpr std::array<uint32_t, 6> QuadIndices{0, 1, 2, 0, 2, 3};
    AddTriangles(std::array{a, b, c, d}, QuadIndices);
}

void DrawList::AddTriangles(std::span<const DrawVertex> vertices, std::span<const uint32_t> indices)
{
    if (indices.empty())
        return;
    if (_batches.empty() || _batches.back().State != _state)
        _batches.push_back({_state, static_cast<uint32_t>(_indices.size()), 0});

    const auto first = static_cast<uint32_t>(_vertices.size());
    _vertices.insert(_vertices.end(), vertices.begin(), vertices.end());
    for (uint32_t index : indices)
        _indices.push_back(first + index);
    _batches.back().IndexCount += static_cast<uint32_t>(indices.size());
}

void DrawList::Clear()
{
    _state = {};
    _vertices.clear();
    _indices.clear();
    _batches.clear();
}
} // namespace engine
