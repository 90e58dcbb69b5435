#pragma once

#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "engine/math/Rect.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace engine
{
class Texture;

/// A colour as vertices carry it: four bytes with the alpha multiplied in. Glowing colours have an alpha of 0.
using PackedColor = std::array<uint8_t, 4>;

/// `glow` goes from 0 (the colour covers what is behind it) to 1 (it is added to what is behind it).
PackedColor PackColor(const Color& color, float glow = 0.0f);

struct DrawVertex
{
    Vec3 Position;
    Vec2 Uv;
    PackedColor Tint{255, 255, 255, 255};
};

/// What a run of triangles is drawn with. Each change of state costs one draw call.
struct DrawState
{
    bool operator==(const DrawState& other) const;

    /// None draws plain colour. It must outlive the frame.
    const Texture* Picture = nullptr;
    /// In screen points.
    std::optional<Rect> Clip;
    /// An ellipse on the ground plane y = 0 (its centre's x and z, then its half widths along x and z). A fragment
    /// is left out where the line of sight through it meets the ground outside the ellipse.
    std::optional<Vec4> RoundCut;
    /// 0 is grey, 1 full colour.
    float Saturation = 1.0f;
    bool DepthTest = false;
};

/// Blended triangles in painting order, gathered into as few batches as their states allow.
class DrawList
{
public:
    struct Batch
    {
        DrawState State;
        uint32_t FirstIndex = 0;
        uint32_t IndexCount = 0;
    };

    /// Applies to the triangles added from now on.
    void SetState(const DrawState& state) { _state = state; }
    const DrawState& State() const { return _state; }

    /// The corners go round the quad, either way.
    void AddQuad(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c, const DrawVertex& d);
    /// `indices` count from the first of `vertices`.
    void AddTriangles(std::span<const DrawVertex> vertices, std::span<const uint32_t> indices);
    /// The triangles added from now on start a batch of their own even in the same state, so that Regroup can move
    /// them apart from what was added before.
    void Break() { _isBroken = true; }
    /// Reorders the batches from `firstBatch` on, flat shapes painted without depth, so that those of equal state come
    /// together wherever nothing of another state is painted between them over the same place; then joins neighbours
    /// of equal state. What the screen shows stays the same, with fewer batches.
    void Regroup(size_t firstBatch = 0);
    void Clear();

    const std::vector<DrawVertex>& Vertices() const { return _vertices; }
    const std::vector<uint32_t>& Indices() const { return _indices; }
    const std::vector<Batch>& Batches() const { return _batches; }

private:
    DrawState _state;
    std::vector<DrawVertex> _vertices;
    std::vector<uint32_t> _indices;
    std::vector<Batch> _batches;
    bool _isBroken = false;
};
} // namespace engine
