/*
 * Poses the vertices of a unit's meshes by their joints and passes each point to a visitor, from
 * which the other functions collect, flatten, measure or count. Each call walks the meshes again,
 * so a result describes the pose at that moment.
 */
#include "support/DrawnBody.h"

#include "battle/collision/arena/BgCollision.h"
#include "battle/framework/UnitBase.h"
#include "battle/framework/UnitUtil.h"
#include "engine/render/MeshRenderer.h"

namespace drawn_body
{
/// Calls `visit` with every vertex of the unit's drawn body where it is drawn.
void ForEachDrawnVertex(const Ref<UnitBase>& unit, const std::function<void(Vec3)>& visit)
{
    std::vector<engine::Mat4> joints;
    for (const Ref<engine::MeshRendererBase>& renderer :
         unit->GetNode()->GetComponentsInChildren<engine::MeshRendererBase>())
    {
        if (!renderer->Mesh)
            continue;
        renderer->GetJointMatrices(joints);
        // A vertex follows a single joint, and `at` throws on an index beyond the renderer's
        // matrices instead of reading past them.
        for (const engine::MeshVertex& vertex : renderer->Mesh->Geometry(40).Vertices)
            visit(joints.at(vertex.Joint).TransformPoint(vertex.Position));
    }
}
} // namespace drawn_body

namespace support
{
std::vector<Vec3> DrawnBody(const Ref<UnitBase>& unit)
{
    std::vector<Vec3> points;
    drawn_body::ForEachDrawnVertex(unit, [&](Vec3 shown) { points.push_back(shown); });
    return points;
}

std::vector<Vec3> DrawnFootprint(const Ref<UnitBase>& unit)
{
    std::vector<Vec3> points;
    drawn_body::ForEachDrawnVertex(unit, [&](Vec3 shown) {
        const Vec3 onPlane = UnitUtil::FromDispPositionBug(shown);
        points.push_back({onPlane.x, 0, onPlane.z});
    });
    return points;
}

float DrawnReach(const Ref<UnitBase>& unit)
{
    // The feet are converted to drawn space first, because the vertices are already there. Height
    // is left out: a point 3 across and 4 deep from the feet reaches 5.
    const Vec3 feet = UnitUtil::ToDispPosition(unit->Position);
    float reach = 0;
    drawn_body::ForEachDrawnVertex(
        unit, [&](Vec3 shown) { reach = std::max(reach, Vec2{shown.x - feet.x, shown.z - feet.z}.Length()); });
    return reach;
}

int DrawnOutsideArena(const Ref<UnitBase>& unit)
{
    int count = 0;
    // Vertices are counted, not places, so two at the same point count twice.
    for (const Vec3& point : DrawnFootprint(unit))
        count += BgCollision::Instance()->isOutsidePoint(point, 0) ? 1 : 0;
    return count;
}
} // namespace support
