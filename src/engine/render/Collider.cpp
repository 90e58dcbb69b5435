/*
 * Finds the nearest enabled collider that a ray enters. Raycast moves the ray into the local space
 * of each collider on a wanted layer and lets the shape's Intersect count the steps to its
 * surface. Enabling and disabling a collider joins it to and removes it from the roster that
 * Raycast walks.
 */
#include "engine/render/Collider.h"

#include "engine/object/Reflect.h"
#include "engine/scene/Node.h"
#include "engine/scene/Roster.h"

#include <algorithm>
#include <cmath>

REFLECT(engine::Collider, engine::Component, FIELDS(Center));
REFLECT(engine::SphereCollider, engine::Collider, FIELDS(Radius));
REFLECT(engine::BoxCollider, engine::Collider, FIELDS(Size));

namespace engine
{
std::optional<RaycastHit> Raycast(const Ray& ray, int layerMask, float maxDistance)
{
    std::optional<RaycastHit> nearest;
    for (Collider* collider : Roster<Collider>::Members())
    {
        const Ref<Node> node = collider->GetNode();
        if (!Layers::Contains(layerMask, node->Layer))
            continue;

        // One local step is one world unit, so the count of steps is the distance whatever the node's scale.
        const Vec3 origin = node->InverseTransformPoint(ray.Origin);
        // On a node scaled by 2, a direction of length 1 becomes a local step of 0.5, so a surface
        // 4 world units away is still 4 steps off. This relies on ray.Direction having length 1.
        const Vec3 step = node->InverseTransformPoint(ray.Origin + ray.Direction) - origin;
        const std::optional<float> distance = collider->Intersect(origin - collider->Center, step);
        // The comparison is strict: a hit at exactly maxDistance does not count, and of two equal
        // hits the earlier roster member wins.
        if (distance && *distance < (nearest ? nearest->Distance : maxDistance))
            nearest = RaycastHit{collider, ray.PointAt(*distance), *distance};
    }
    return nearest;
}

void Collider::OnEnabled()
{
    Roster<Collider>::Join(this);
}

void Collider::OnDisabled()
{
    Roster<Collider>::Leave(this);
}

std::optional<float> SphereCollider::Intersect(const Vec3& origin, const Vec3& step) const
{
    const float stepSquared = step.LengthSquared();
    const float approach = Dot(origin, step);
    // Solves |origin + t * step| = Radius for t. From z = -5 with step 1 and radius 0.5, approach
    // is -5, the discriminant 25 - 24.75 = 0.25 and the entry 5 - 0.5 = 4.5.
    const float discriminant = approach * approach - stepSquared * (origin.LengthSquared() - Radius * Radius);
    if (stepSquared == 0.0f || discriminant < 0.0f)
        return std::nullopt;
    const float entry = (-approach - std::sqrt(discriminant)) / stepSquared;
    // A ray that starts inside the sphere has its entry behind it and reports no hit.
    return entry >= 0.0f ? std::optional(entry) : std::nullopt;
}

std::optional<float> BoxCollider::Intersect(const Vec3& origin, const Vec3& step) const
{
    // Narrows the span of steps during which the ray is between both faces of every axis; an empty
    // span is a miss.
    float entry = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    for (float Vec3::* axis : {&Vec3::x, &Vec3::y, &Vec3::z})
    {
        const float half = Size.*axis * 0.5f;
        // A ray parallel to these faces never crosses them, and dividing by its step would fail,
        // so it only has to start between them.
        if (step.*axis == 0.0f)
        {
            if (std::abs(origin.*axis) > half)
                return std::nullopt;
            continue;
        }
        const float low = (-half - origin.*axis) / step.*axis;
        const float high = (half - origin.*axis) / step.*axis;
        entry = std::max(entry, std::min(low, high));
        exit = std::min(exit, std::max(low, high));
    }
    // As with the sphere, a start inside the box gives a negative entry and no hit.
    return entry >= 0.0f && entry <= exit ? std::optional(entry) : std::nullopt;
}
} // namespace engine
