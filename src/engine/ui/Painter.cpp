/*
 * Turns boxes and triangles in a node's space into coloured vertices of a draw list. Use selects
 * the texture for the shapes that follow, and every vertex passes through the node's axes, the
 * tint and the additive flag.
 */
#include "engine/ui/Painter.h"

#include <algorithm>

namespace engine
{
Box Box::Intersection(const Box& other) const
{
    // Boxes that do not meet give a Min beyond the Max, which IsEmpty reports.
    return {{std::max(Min.x, other.Min.x), std::max(Min.y, other.Min.y)},
            {std::min(Max.x, other.Max.x), std::min(Max.y, other.Max.y)}};
}

Vec2 Box::At(Vec2 fraction) const
{
    return {Min.x + (Max.x - Min.x) * fraction.x, Min.y + (Max.y - Min.y) * fraction.y};
}

void Painter::Use(const Texture* texture)
{
    // The state is copied and put back, so that its other settings survive.
    DrawState state = List.State();
    state.Picture = texture;
    List.SetState(state);
}

void Painter::Quad(const Box& box, const Box& uv, const Color& top, const Color& bottom)
{
    const PackedColor upper = _Pack(top);
    const PackedColor lower = _Pack(bottom);
    // The corners run round the box from the lower left, with the top colour on the two at Max.y.
    List.AddQuad(_Vertex(box.Min, uv.Min, lower), _Vertex({box.Min.x, box.Max.y}, {uv.Min.x, uv.Max.y}, upper),
                 _Vertex(box.Max, uv.Max, upper), _Vertex({box.Max.x, box.Min.y}, {uv.Max.x, uv.Min.y}, lower));
}

void Painter::Triangle(const Box& box, const Box& uv, const std::array<Vec2, 3>& corners, const Color& color)
{
    constexpr uint32_t Indices[] = {0, 1, 2};
    std::array<DrawVertex, 3> vertices;
    for (size_t i = 0; i < corners.size(); ++i)
        vertices[i] = _Vertex(box.At(corners[i]), uv.At(corners[i]), _Pack(color));
    List.AddTriangles(vertices, Indices);
}

DrawVertex Painter::_Vertex(Vec2 position, Vec2 uv, const PackedColor& color) const
{
    return {Origin + AxisX * position.x + AxisY * position.y, uv, color};
}

PackedColor Painter::_Pack(const Color& color) const
{
    // The additive flag travels with each vertex and leaves the draw state alone.
    return PackColor(color * Tint, Additive ? 1.0f : 0.0f);
}
} // namespace engine
