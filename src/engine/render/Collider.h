#pragma once

#include "engine/render/Layers.h"
#include "engine/render/Ray.h"
#include "engine/scene/Component.h"

#include <limits>
#include <optional>

namespace engine
{
class Collider;

struct RaycastHit
{
    Ref<engine::Collider> Collider;
    Vec3 Point;
    float Distance = 0.0f;
};

/// The nearest enabled collider on the given layers that the ray meets.
std::optional<RaycastHit> Raycast(const Ray& ray, int layerMask = Layers::AllMask,
                                  float maxDistance = std::numeric_limits<float>::infinity());

/// A shape in its node's space that rays can hit, which makes things in a scene touchable.
class Collider : public Component
{
public:
    /// How many times `step` leads from `origin` into the shape; both are local and relative to `Center`.
    virtual std::optional<float> Intersect(const Vec3& origin, const Vec3& step) const = 0;

    Vec3 Center;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
};

class SphereCollider : public Collider
{
public:
    std::optional<float> Intersect(const Vec3& origin, const Vec3& step) const override;

    float Radius = 0.5f;
};

class BoxCollider : public Collider
{
public:
    std::optional<float> Intersect(const Vec3& origin, const Vec3& step) const override;

    Vec3 Size{1.0f, 1.0f, 1.0f};
};
} // namespace engine
