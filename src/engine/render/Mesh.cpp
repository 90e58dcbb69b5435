/*
 * Turns a mesh's list of shapes into triangles on demand and keeps them by level of detail.
 * Geometry picks a level, numbers each part's joint through Joints and hands the parts to a
 * builder. The joint list and the levels are caches filled from const methods, so the parts must
 * be complete before either is first asked for; releasing the triangles keeps the joint list.
 */
#include "engine/render/Mesh.h"

#include "engine/object/Log.h"
#include "engine/object/Reflect.h"
#include "engine/render/geometry/GeometryBuilder.h"

#include <algorithm>

REFLECT_ENUM(engine::Shape, Ball, Box, Cylinder, Torus, Lathe, Slab, Tube, Disc, Quad);
REFLECT(engine::MeshPart, void,
        FIELDS(Shape, Joint, Position, Rotation, Size, Tint, Alpha, EndTint, EndAlpha, Round, Taper, Arc, Sides, Points,
               Outline, Unlit, Glossy));
REFLECT(engine::Mesh, engine::Asset, FIELDS(Parts));

namespace engine
{
Shared<Mesh> Mesh::CreateQuad()
{
    MeshPart quad;
    quad.Shape = Shape::Quad;
    quad.Outline = false;
    Shared<Mesh> mesh = New<Mesh>();
    mesh->Parts.push_back(quad);
    return mesh;
}

const std::vector<std::string>& Mesh::Joints() const
{
    if (!_joints.empty())
        return _joints;

    // The empty name goes in first even if no part uses it, so index 0 is the renderer's own node
    // and a built list is never empty.
    _joints.emplace_back();
    for (const MeshPart& part : Parts)
    {
        if (std::ranges::find(_joints, part.Joint) == _joints.end())
            _joints.push_back(part.Joint);
    }
    if (_joints.size() > MaxJoints)
    {
        Log::Error("The mesh \"{}\" has more than {} joints.", Name, MaxJoints);
        _joints.resize(MaxJoints);
    }
    return _joints;
}

const MeshGeometry& Mesh::Geometry(float pixelsPerUnit) const
{
    // Each level is twice as fine as the one before, and serves until it is enlarged by half.
    constexpr float CoarsestPixelsPerUnit = 40.0f;
    constexpr float Tolerance = 1.5f;
    int level = 0;
    float detail = CoarsestPixelsPerUnit;
    // The levels are made for 40, 80, 160 and 320 pixels per unit. At 100, the first is passed
    // (100 > 60) and the second serves (100 <= 120); beyond 240 the last serves, however large the
    // mesh is shown.
    for (; level < DetailLevels - 1 && pixelsPerUnit > detail * Tolerance; ++level)
        detail *= 2.0f;

    if (!_levels[level])
    {
        GeometryBuilder builder(detail);
        const std::vector<std::string>& joints = Joints();
        for (const MeshPart& part : Parts)
        {
            // A joint cut off by the limit is not found, and its part goes to joint 0.
            const auto joint = std::ranges::find(joints, part.Joint);
            builder.Add(part, joint != joints.end() ? static_cast<int>(joint - joints.begin()) : 0);
        }
        _levels[level] = builder.Finish();
    }
    return *_levels[level];
}

void PlaceJointBounds(const MeshGeometry& geometry, std::span<const Mat4> jointsTo, std::vector<Vec4>& spheres)
{
    const size_t count = std::min(geometry.JointBounds.size(), jointsTo.size());
    spheres.clear();
    for (size_t joint = 0; joint < count; ++joint)
    {
        const Vec4& sphere = geometry.JointBounds[joint];
        const Mat4& to = jointsTo[joint];
        // The columns' lengths are the scales along the axes: with scales of 1, 3 and 2, a radius
        // of 0.5 becomes 1.5, which covers the stretched shape in every direction.
        const float stretch =
            std::max({to.Columns[0].XYZ().Length(), to.Columns[1].XYZ().Length(), to.Columns[2].XYZ().Length()});
        // A negative radius is passed on untouched, because a joint shrunk to nothing would
        // multiply it to zero and lose the mark for "no vertices".
        spheres.push_back(sphere.w < 0.0f ? sphere : Vec4{to.TransformPoint(sphere.XYZ()), sphere.w * stretch});
    }
}
} // namespace engine
