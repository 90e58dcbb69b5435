#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine
{
/// A component that cameras draw. `SetEnabled` shows and hides it.
class Renderer : public Component
{
public:
    /// The enabled renderers, oldest first.
    static const std::vector<Renderer*>& All();

    /// This renderer's own material: the first call copies the shared one, so that changes touch nobody else.
    Shared<Material> GetMaterial();
    void SetMaterial(Shared<Material> material);
    /// The material that it is drawn with, without making a copy.
    const Material& CurrentMaterial() const;

    /// None gives the renderer's usual look.
    Shared<Material> SharedMaterial;
    /// Within a queue, higher orders are drawn later whatever their distance.
    int SortingOrder = 0;

protected:
    virtual const Material& DefaultMaterial() const;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Shared<Material> _ownMaterial;
};

/// Where a camera is and how it is turned, for shapes that face it.
struct ViewFrame
{
    Vec3 Position;
    Quat Rotation;
    Vec3 Right;
    Vec3 Up;
    Vec3 Forward;
};

/// A renderer whose triangles are made anew for each view. Neighbours with the same texture share a draw call.
class BatchedRenderer : public Renderer
{
public:
    /// Adds triangles in world space. The list's state holds the material's texture and its queue's depth test.
    virtual void AddTriangles(DrawList& list, const ViewFrame& view) = 0;

protected:
    const Material& DefaultMaterial() const override;
};
} // namespace engine
