#pragma once

#include "engine/render/DrawList.h"

namespace engine
{
/// An upright box between two corners.
struct Box
{
    Vec2 Min;
    Vec2 Max;

    Vec2 Size() const { return Max - Min; }
    Vec2 Center() const { return (Min + Max) * 0.5f; }
    bool Contains(Vec2 p) const { return p.x >= Min.x && p.x <= Max.x && p.y >= Min.y && p.y <= Max.y; }
    bool IsEmpty() const { return Max.x <= Min.x || Max.y <= Min.y; }
    Box Intersection(const Box& other) const;
    /// The point at these fractions of the width and the height.
    Vec2 At(Vec2 fraction) const;
};

/// Adds flat shapes, given in a node's own space, to a draw list.
struct Painter
{
    DrawList& List;
    /// The node's space within the list's.
    Vec3 Origin;
    Vec3 AxisX;
    Vec3 AxisY;
    /// Multiplies every colour.
    Color Tint{1.0f, 1.0f, 1.0f, 1.0f};
    bool Additive = false;

    void Use(const Texture* texture);
    void Quad(const Box& box, const Box& uv, const Color& color) { Quad(box, uv, color, color); }
    void Quad(const Box& box, const Box& uv, const Color& top, const Color& bottom);
    /// A triangle whose corners are given as fractions of both boxes.
    void Triangle(const Box& box, const Box& uv, const std::array<Vec2, 3>& corners, const Color& color);

private:
    DrawVertex _Vertex(Vec2 position, Vec2 uv, const PackedColor& color) const;
    PackedColor _Pack(const Color& color) const;
};
} // namespace engine
