#pragma once

#include "engine/render/Renderer.h"

namespace engine
{
/// A soft-edged ribbon that faces the camera, changing its width and colour from start to end.
class RibbonRenderer : public BatchedRenderer
{
public:
    float StartWidth = 0.2f;
    float EndWidth = 0.2f;
    Color StartColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color EndColor{1.0f, 1.0f, 1.0f, 1.0f};

protected:
    void AddRibbon(DrawList& list, const ViewFrame& view, const std::vector<Vec3>& points) const;
};

/// A ribbon through given points.
class LineRenderer : public RibbonRenderer
{
public:
    void AddTriangles(DrawList& list, const ViewFrame& view) override;

    std::vector<Vec3> Positions;
    bool UseWorldSpace = true;
};

/// A ribbon along the way that its node has just come.
class TrailRenderer : public RibbonRenderer
{
public:
    void AddTriangles(DrawList& list, const ViewFrame& view) override;
    void Clear() { _marks.clear(); }
    /// Ages the trail and extends it to where the node is now.
    void Follow(float seconds);

    /// Seconds that a point of the trail lasts.
    float Lifetime = 0.3f;
    float MinVertexDistance = 0.1f;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    struct Mark
    {
        Vec3 Position;
        float Age = 0.0f;
    };

    /// Oldest first.
    std::vector<Mark> _marks;
};
} // namespace engine
