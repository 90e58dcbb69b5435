/*
 * Collects the triangles of mesh parts over one shared vertex list, in three index lists: solid,
 * outline and translucent. Adding a part makes its surface, places the points in the mesh as
 * vertices, then picks and winds its triangles for the list they belong to. Finishing measures how
 * far the vertices of a joint reach and joins the three lists. It gives the geometry away, so it
 * is called once, after the last part.
 */
#include "engine/render/geometry/GeometryBuilder.h"

#include "engine/math/Bounds.h"
#include "engine/render/geometry/Surface.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace engine
{
namespace geometry_builder
{
/// Less than this is no triangle at all.
constexpr float SmallestArea = 1e-9f;

// 0xFF8000 gives red 1, green 128 / 255 = 0.5 and blue 0.
Color FromHex(int rgb, float alpha)
{
    const auto channel = [rgb](int shift) { return static_cast<float>((rgb >> shift) & 0xFF) / 255.0f; };
    return {channel(16), channel(8), channel(0), alpha};
}

/// Outlines keep a hint of their surface's colour, which looks softer than black.
Color OutlineOf(const Color& color)
{
    constexpr float Kept = 0.2f;
    return {0.08f + color.r * Kept, 0.05f + color.g * Kept * 0.8f, 0.11f + color.b * Kept * 0.8f, 1.0f};
}

/// Twice the triangle's area once its points are pushed out along their normals; negative if it faces inwards.
float SignedArea(const Surface& surface, const uint32_t* corners, float push)
{
    const auto at = [&](int i) {
        return surface.Points[corners[i]].Position + surface.Points[corners[i]].Normal * push;
    };
    // The summed normals tell which way is out, since a surface's triangles come in either
    // winding.
    const Vec3 outward =
        surface.Points[corners[0]].Normal + surface.Points[corners[1]].Normal + surface.Points[corners[2]].Normal;
    return Dot(Cross(at(1) - at(0), at(2) - at(0)), outward.Normalized());
}

void AddTriangles(std::vector<uint32_t>& indices, const Surface& surface, uint32_t first, float push, bool inwards)
{
    for (size_t i = 0; i < surface.Indices.size(); i += 3)
    {
        const uint32_t* corners = &surface.Indices[i];
        const float area = SignedArea(surface, corners, push);
        // Strips without width are dropped at push 0 but gain an area once pushed, which keeps the
        // outline closed at hard edges.
        if (std::abs(area) < SmallestArea)
            continue;
        // A triangle that already faces out keeps its order, while for an outline the same
        // triangle is swapped.
        const bool flip = (area < 0.0f) != inwards;
        indices.insert(indices.end(),
                       {first + corners[0], first + corners[flip ? 2 : 1], first + corners[flip ? 1 : 2]});
    }
}
} // namespace geometry_builder

Surface GeometryBuilder::SurfaceOf(const MeshPart& part) const
{
    switch (part.Shape)
    {
    case Shape::Box: return BoxSurface(part, _pixelsPerUnit);
    case Shape::Slab: return SlabSurface(part);
    case Shape::Tube: return TubeSurface(part, _pixelsPerUnit);
    case Shape::Quad: return QuadSurface(part);
    default: return TurnedSurface(part, _pixelsPerUnit);
    }
}

void GeometryBuilder::Add(const MeshPart& part, int joint)
{
    const Surface surface = SurfaceOf(part);
    // A fade from 1 to 0.5 makes the whole part translucent, which also costs it its outline.
    const bool isTranslucent = part.Alpha < 1.0f || part.EndAlpha.value_or(1.0f) < 1.0f;
    const uint32_t first = AddVertices(part, surface, joint, false);
    geometry_builder::AddTriangles(isTranslucent ? _translucent : _geometry.Indices, surface, first, 0.0f, false);

    // The outline is the inside of a slightly larger copy, which shows only round the edges.
    constexpr float OutlinePush = 0.01f;
    // The outline's vertices keep their unpushed positions; the push here only decides which
    // triangles exist and how they are wound.
    if (part.Outline && !isTranslucent && !surface.IsFlat)
        geometry_builder::AddTriangles(_outlines, surface, AddVertices(part, surface, joint, true), OutlinePush, true);
}

uint32_t GeometryBuilder::AddVertices(const MeshPart& part, const Surface& surface, int joint, bool isOutline)
{
    const auto first = static_cast<uint32_t>(_geometry.Vertices.size());
    const Quat rotation = Quat::Euler(part.Rotation);
    const Color start = geometry_builder::FromHex(part.Tint, part.Alpha);
    const Color end = geometry_builder::FromHex(part.EndTint.value_or(part.Tint), part.EndAlpha.value_or(part.Alpha));
    for (const Surface::Point& point : surface.Points)
    {
        const Color color = Lerp(start, end, point.Along);
        MeshVertex& vertex = _geometry.Vertices.emplace_back();
        vertex.Position = part.Position + rotation * point.Position;
        vertex.Normal = rotation * point.Normal;
        vertex.Uv = point.Uv;
        vertex.Tint = PackColor(isOutline ? geometry_builder::OutlineOf(color) : color);
        // Joints must lie within 0 to 255, or the cast wraps them onto another joint.
        vertex.Joint = static_cast<uint8_t>(joint);
        vertex.IsOutline = isOutline;
        vertex.IsLit = !isOutline && !part.Unlit;
        vertex.IsGlossy = !isOutline && part.Glossy;
    }
    return first;
}

MeshGeometry GeometryBuilder::Finish()
{
    std::vector<std::optional<Bounds>> boxes;
    for (const MeshVertex& vertex : _geometry.Vertices)
    {
        if (boxes.size() <= vertex.Joint)
            boxes.resize(vertex.Joint + 1);
        std::optional<Bounds>& box = boxes[vertex.Joint];
        if (box)
            box->Encapsulate(vertex.Position);
        else
            box = Bounds(vertex.Position, Vec3::Zero);
    }
    // A radius of -1 marks a joint without vertices: with vertices on joints 0 and 2 only, joint 1
    // keeps it.
    _geometry.JointBounds.assign(boxes.size(), {0.0f, 0.0f, 0.0f, -1.0f});
    for (const MeshVertex& vertex : _geometry.Vertices)
    {
        // This second pass needs the finished boxes, as it measures from their centres: points at
        // x = 0 and x = 2 give centre 1 and radius 1.
        Vec4& sphere = _geometry.JointBounds[vertex.Joint];
        const Vec3 center = boxes[vertex.Joint]->Center;
        sphere = {center, std::max(sphere.w, (vertex.Position - center).Length())};
    }

    _geometry.JointBoxes = std::move(boxes);
    _geometry.HasTranslucency = !_translucent.empty();
    // Translucent triangles go last, so that within one draw they blend over the solid ones and
    // the outlines.
    _geometry.Indices.insert(_geometry.Indices.end(), _outlines.begin(), _outlines.end());
    _geometry.Indices.insert(_geometry.Indices.end(), _translucent.begin(), _translucent.end());
    // A member is not moved out by a plain return; without the move the whole geometry would be
    // copied.
    return std::move(_geometry);
}
} // namespace engine
