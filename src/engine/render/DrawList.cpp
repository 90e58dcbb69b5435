#include "engine/render/DrawList.h"

#include <algorithm>
#include <limits>
#include <tuple>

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
    return Picture == other.Picture && Clip == other.Clip && RoundCut == other.RoundCut &&
           Saturation == other.Saturation && DepthTest == other.DepthTest;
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
    if (_batches.empty() || _batches.back().State != _state || _isBroken)
        _batches.push_back({_state, static_cast<uint32_t>(_indices.size()), 0});
    _isBroken = false;

    const auto first = static_cast<uint32_t>(_vertices.size());
    _vertices.insert(_vertices.end(), vertices.begin(), vertices.end());
    for (uint32_t index : indices)
        _indices.push_back(first + index);
    _batches.back().IndexCount += static_cast<uint32_t>(indices.size());
}

namespace draw_list
{
/// Where a batch may paint, in the list's own plane; a batch that it cannot place keeps its place among all the others.
struct Footprint
{
    Vec2 Min;
    Vec2 Max;
    bool IsEverywhere = false;

    bool Overlaps(const Footprint& other) const
    {
        if (IsEverywhere || other.IsEverywhere)
            return true;
        // Shapes that only touch along an edge do not cover each other.
        return Min.x < other.Max.x && other.Min.x < Max.x && Min.y < other.Max.y && other.Min.y < Max.y;
    }
};

Footprint FootprintOf(const DrawList::Batch& batch, const std::vector<DrawVertex>& vertices,
                      const std::vector<uint32_t>& indices)
{
    Footprint footprint{{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()},
                        {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()}};
    if (batch.State.DepthTest)
        footprint.IsEverywhere = true;
    for (uint32_t i = batch.FirstIndex; i < batch.FirstIndex + batch.IndexCount; ++i)
    {
        const Vec3& position = vertices[indices[i]].Position;
        // Out of the plane, where the view may put it is not known here.
        if (position.z != 0.0f)
            footprint.IsEverywhere = true;
        footprint.Min = {std::min(footprint.Min.x, position.x), std::min(footprint.Min.y, position.y)};
        footprint.Max = {std::max(footprint.Max.x, position.x), std::max(footprint.Max.y, position.y)};
    }
    if (const std::optional<Rect>& clip = batch.State.Clip; clip && !footprint.IsEverywhere)
    {
        footprint.Min = {std::max(footprint.Min.x, clip->x), std::max(footprint.Min.y, clip->y)};
        footprint.Max = {std::min(footprint.Max.x, clip->x + clip->width),
                         std::min(footprint.Max.y, clip->y + clip->height)};
    }
    return footprint;
}
} // namespace draw_list

void DrawList::Regroup(size_t firstBatch)
{
    using namespace draw_list;
    if (firstBatch + 1 >= _batches.size())
        return;
    const std::span<const Batch> batches(_batches.begin() + static_cast<std::ptrdiff_t>(firstBatch), _batches.end());
    const size_t count = batches.size();

    // A batch lies one layer above each earlier one of another state that it overlaps, and on the layer of one of its
    // own state, so that batches on one layer either share a state or do not overlap, and the layers keep the order
    // of everything that covers something else.
    std::vector<Footprint> footprints;
    footprints.reserve(count);
    std::vector<int> layers(count, 0);
    for (size_t i = 0; i < count; ++i)
    {
        footprints.push_back(FootprintOf(batches[i], _vertices, _indices));
        for (size_t j = 0; j < i; ++j)
        {
            if (footprints[i].Overlaps(footprints[j]))
                layers[i] = std::max(layers[i], layers[j] + (batches[i].State == batches[j].State ? 0 : 1));
        }
    }
    // Within a layer, states go in the order in which they first appear on it, and batches of one state keep theirs.
    std::vector<size_t> groups(count);
    for (size_t i = 0; i < count; ++i)
    {
        groups[i] = i;
        for (size_t j = 0; j < i; ++j)
        {
            if (layers[j] == layers[i] && batches[j].State == batches[i].State)
            {
                groups[i] = groups[j];
                break;
            }
        }
    }
    std::vector<size_t> order(count);
    for (size_t i = 0; i < count; ++i)
        order[i] = i;
    std::ranges::stable_sort(
        order, [&](size_t a, size_t b) { return std::tie(layers[a], groups[a]) < std::tie(layers[b], groups[b]); });

    const auto firstIndex = static_cast<size_t>(batches.front().FirstIndex);
    std::vector<uint32_t> indices;
    indices.reserve(_indices.size() - firstIndex);
    std::vector<Batch> regrouped;
    for (size_t i : order)
    {
        const Batch& batch = batches[i];
        if (regrouped.empty() || regrouped.back().State != batch.State)
            regrouped.push_back({batch.State, static_cast<uint32_t>(firstIndex + indices.size()), 0});
        indices.insert(indices.end(), _indices.begin() + batch.FirstIndex,
                       _indices.begin() + batch.FirstIndex + batch.IndexCount);
        regrouped.back().IndexCount += batch.IndexCount;
    }
    std::ranges::copy(indices, _indices.begin() + static_cast<std::ptrdiff_t>(firstIndex));
    _batches.resize(firstBatch);
    _batches.insert(_batches.end(), regrouped.begin(), regrouped.end());
}

void DrawList::Clear()
{
    _state = {};
    _isBroken = false;
    _vertices.clear();
    _indices.clear();
    _batches.clear();
}
} // namespace engine
