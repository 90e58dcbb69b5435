#pragma once

#include "engine/math/Bounds.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine
{
/// The shapes that meshes are made of. Each is centred on its origin and fills a box of the part's `Size`.
enum class Shape
{
    /// `Arc` keeps only a range of latitudes (0 top, 180 bottom).
    Ball,
    /// Edges rounded by `Round`; `Taper` scales the top.
    Box,
    /// Stands along Y, rims rounded by `Round`; a `Taper` of 0 makes a cone.
    Cylinder,
    /// Lies in XZ; `Size.y` is the thickness of its tube.
    Torus,
    /// `Points` are (radius, y) from the bottom up, turned about Y and scaled by `Size`.
    Lathe,
    /// `Points` are an outline (x, y), scaled by `Size`, `Size.z` thick, its faces drawn in by `Round`.
    Slab,
    /// `Points` are (x, y, z, radius) along a smooth curve.
    Tube,
    /// Flat in XZ, facing up, with a hole of `Taper` times its size; `Arc` keeps a sector (0 is +Z). Its texture
    /// coordinates span its size, with +Z at the top of the picture.
    Disc,
    /// Flat in XY, facing -Z, with texture coordinates.
    Quad,
};

/// One shape of a mesh, placed in the space of its joint.
struct MeshPart
{
    engine::Shape Shape = engine::Shape::Ball;
    /// The joint that carries the part; empty for the renderer's own node.
    std::string Joint;
    Vec3 Position;
    Vec3 Rotation;
    Vec3 Size{1.0f, 1.0f, 1.0f};
    /// 0xRRGGBB.
    int Tint = 0xFFFFFF;
    float Alpha = 1.0f;
    /// The colour and alpha at the top of the shape (a disc's rim, a tube's end), where they differ.
    std::optional<int> EndTint;
    std::optional<float> EndAlpha;
    float Round = 0.0f;
    float Taper = 1.0f;
    std::optional<Vec2> Arc;
    /// A fixed number of flat sides in place of a smooth round.
    int Sides = 0;
    std::vector<float> Points;
    bool Outline = true;
    /// Keeps its colour whatever the light.
    bool Unlit = false;
    /// Catches a highlight, like metal or jelly.
    bool Glossy = false;
};

struct MeshVertex
{
    Vec3 Position;
    Vec3 Normal;
    Vec2 Uv;
    PackedColor Tint{};
    uint8_t Joint = 0;
    /// Each of the rest is 0 or 1.
    uint8_t IsOutline = 0;
    uint8_t IsLit = 0;
    uint8_t IsGlossy = 0;
};

/// The triangles of a mesh at one level of detail: solid surfaces, then outlines, then see-through surfaces.
struct MeshGeometry
{
    std::vector<MeshVertex> Vertices;
    std::vector<uint32_t> Indices;
    /// For each joint, a sphere (centre and radius) in its space around its vertices; a radius below 0 for none.
    std::vector<Vec4> JointBounds;
    /// For each joint, the box in its space round its vertices, which hugs a flat or long part far closer than its
    /// sphere; none for a joint without vertices.
    std::vector<std::optional<Bounds>> JointBoxes;
    bool HasTranslucency = false;
    mutable DeviceSlot Device;
};

/// Carries each joint's bounding sphere of `geometry` into the space that `jointsTo` takes that joint to: its centre
/// there, and its radius grown by the joint's greatest stretch. A joint without vertices keeps a radius below 0.
void PlaceJointBounds(const MeshGeometry& geometry, std::span<const Mat4> jointsTo, std::vector<Vec4>& spheres);

/// A model described as a list of shapes. It is turned into triangles when first drawn, as finely as its size on
/// the screen deserves.
class Mesh : public Asset
{
public:
    static constexpr int MaxJoints = 48;

    /// A unit square that faces -Z.
    static Shared<Mesh> CreateQuad();

    /// The joints that the parts name, in the order that `MeshVertex::Joint` counts them. The first is "".
    const std::vector<std::string>& Joints() const;
    /// Triangles that look smooth when one unit covers that many pixels.
    const MeshGeometry& Geometry(float pixelsPerUnit) const;
    /// Frees the triangles; they are made again when next needed.
    void ReleaseGeometry() const { _levels = {}; }

    std::vector<MeshPart> Parts;

private:
    static constexpr int DetailLevels = 4;

    mutable std::vector<std::string> _joints;
    mutable std::array<std::optional<MeshGeometry>, DetailLevels> _levels;
};
} // namespace engine
