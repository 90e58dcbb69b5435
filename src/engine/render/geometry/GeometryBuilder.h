#pragma once

#include "engine/render/Mesh.h"

namespace engine
{
struct Surface;

/// Turns the parts of a mesh into one set of triangles, clockwise when seen from outside.
class GeometryBuilder
{
public:
    explicit GeometryBuilder(float pixelsPerUnit) : _pixelsPerUnit(pixelsPerUnit) {}

    void Add(const MeshPart& part, int joint);
    MeshGeometry Finish();

private:
    Surface SurfaceOf(const MeshPart& part) const;
    /// Gives the index of the first vertex.
    uint32_t AddVertices(const MeshPart& part, const Surface& surface, int joint, bool isOutline);

    float _pixelsPerUnit;
    MeshGeometry _geometry;
    std::vector<uint32_t> _outlines;
    std::vector<uint32_t> _translucent;
};
} // namespace engine
