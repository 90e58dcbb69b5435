/*
 * Tests moves and points against an arena boundary that is a rectangle, a circle or a polygon, and
 * derives places inside it. SetBgCollision has to supply the asset first. IsHit then picks the
 * sweep for the boundary's type, and the sweep fills in the contact's position and inward normal,
 * from which IsHit works out the touching point. The sweeps run on the ground plane and treat the
 * moving circle as a point that must keep its radius away from the wall.
 */
#include "battle/collision/arena/BgCollision.h"

#include "battle/collision/arena/PathManager.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/act/AttackParam.h"
#include "battle/shell/framework/ShlBase.h"
#include "battle/stage/StageCtrl.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

REFLECT_ENUM(BgCollisionAsset::TYPE, SQUARE, CIRCLE, POLYGON);
REFLECT(BgCollisionAssetData, TableData, FIELDS(comment, position, line_normal, normal));
REFLECT(BgCollisionAsset, engine::Asset, FIELDS(BgCollisionType, SquareSize, CircleCenter, CircleRadius, List));
REFLECT(BgCollision, engine::Component);

namespace bg_collision
{
using TYPE = BgCollisionAsset::TYPE;

// How far a sweep's start is drawn in, so that a unit resting on the wall can still meet it.
constexpr float PolygonStartInset = 0.01f;
constexpr float CircleStartInset = 0.1f;

// Five steps make six grid lines on each axis.
constexpr int SquareGridSteps = 5;
constexpr float SmashBendDistance = 1;
// The cosine of 45 degrees, which is half the side of the square inscribed in a circle of radius
// 1.
constexpr float HalfDiagonal = 0.70710677f;

/// The fraction of a move along one axis at which it passes `limit` or `-limit`.
std::optional<float> CrossingOf(float from, float to, float limit)
{
    const float move = to - from;
    // From 3 to 6 with a limit of 5 gives 2/3. A start already past the limit gives a negative
    // fraction that leads back to it: from 6 to 7 gives -1, and so 5.
    if (move > 0 && to >= limit)
        return (limit - from) / move;
    if (move < 0 && to <= -limit)
        return (-limit - from) / move;
    return std::nullopt;
}

bool SticksArrows(Ref<UnitBase> unit)
{
    // Only a shell can stick, and one shape whose attack asks for it is enough.
    return unit.As<ShlBase>() && unit->CollisionManager &&
           std::ranges::any_of(unit->CollisionManager->CollisionShapes, [](const Shared<CollisionShape>& shape) {
               return shape->SrcAttackParam && shape->SrcAttackParam->VfxArrowStick;
           });
}

Vec3 CentroidOf(const std::vector<Vec3>& vertices)
{
    float doubleArea = 0;
    Vec3 sum;
    for (size_t i = vertices.size(); i-- > 0;)
    {
        const Vec3& a = vertices[i];
        const Vec3& b = vertices[(i + 1) % vertices.size()];
        // Twice the signed area of the triangle that the edge forms with the origin. The sign
        // cancels in the final division, so the vertices may run either way round. For the square
        // (0,0), (2,0), (2,2), (0,2) the sums are 8 and 24, and 24 / (3 * 8) gives 1.
        const float cross = a.x * b.z - a.z * b.x;
        doubleArea += cross;
        sum += Vec3{a.x + b.x, 0, a.z + b.z} * cross;
    }
    // Without an area, as with no vertices or with all of them on one line, the division would be
    // by zero.
    return doubleArea == 0 ? Vec3::Zero : sum / (3 * doubleArea);
}
} // namespace bg_collision

void BgCollision::SetBgCollision(Shared<::BgCollisionAsset> asset, float scale)
{
    BgCollisionAsset = asset;
    Scale = scale;
    // A corner needs a second sweep for its second wall.
    GameMain::Instance()->BgPushIteration = asset->BgCollisionType == bg_collision::TYPE::CIRCLE ? 1 : 2;
}

bool BgCollision::IsHit(Vec3 oldPos, Vec3 newPos, float radius, BgHitInfo& info, Ref<UnitBase> unit) const
{
    using bg_collision::TYPE;
    // Cleared first, so that a reused info carries no contact over from an earlier sweep.
    info = {};
    if (!BgCollisionAsset)
        return false;

    oldPos.y = 0;
    newPos.y = 0;
    switch (BgCollisionAsset->BgCollisionType)
    {
    case TYPE::SQUARE: info.IsHit = SweepSquare(oldPos, newPos, radius, info); break;
    case TYPE::CIRCLE: info.IsHit = SweepCircle(oldPos, newPos, radius, info); break;
    case TYPE::POLYGON: info.IsHit = SweepPolygon(oldPos, newPos, radius, info); break;
    }
    if (info.IsHit)
    {
        info.HitEdgePos = info.HitPos - info.HitNormal * radius;
        info.IsArrowStick = bg_collision::SticksArrows(unit);
    }
    return info.IsHit;
}

bool BgCollision::SweepSquare(const Vec3& from, const Vec3& to, float radius, BgHitInfo& info) const
{
    const Vec2 size = BgCollisionAsset->SquareSize;
    // The radius comes off the half size, so the circle's centre can be tested as a point: a width
    // of 20 and a radius of 1 leave a limit of 9.
    const std::optional<float> acrossX = bg_collision::CrossingOf(from.x, to.x, size.x / 2 - radius);
    const std::optional<float> acrossZ = bg_collision::CrossingOf(from.z, to.z, size.y / 2 - radius);
    if (!acrossX && !acrossZ)
        return false;

    const Vec3 move = to - from;
    // The smaller fraction belongs to the wall met first; on a tie the z wall is reported.
    const bool isXFirst = acrossX && (!acrossZ || *acrossX < *acrossZ);
    info.HitPos = from + move * (isXFirst ? *acrossX : *acrossZ);
    info.HitNormal = isXFirst ? Vec3{move.x > 0 ? -1.0f : 1.0f, 0, 0} : Vec3{0, 0, move.z > 0 ? -1.0f : 1.0f};
    return true;
}

bool BgCollision::SweepCircle(const Vec3& from, const Vec3& to, float radius, BgHitInfo& info) const
{
    const Vec3 center = BgCollisionAsset->CircleCenter;
    const float reach = ScaledRadius() - radius;
    const Vec3 start = from + (center - from).Normalized() * bg_collision::CircleStartInset;
    const Vec3 direction = (to - start).Normalized();
    const Vec3 foot = start + direction * engine::Dot(center - start, direction);
    // Half the chord that the path's line cuts from the circle of radius reach: with a reach of 5
    // and the centre 3 away from the line it is 4. The cap at 1 keeps asin defined when the line
    // misses that circle, and the half chord is then about 0.
    const float halfChord = reach * std::cos(std::asin(std::min(engine::Distance(center, foot) / reach, 1.0f)));
    if (engine::Distance(to, foot) <= halfChord)
        return false;

    info.HitPos = foot + direction * halfChord;
    info.HitNormal = (center - to).Normalized();
    return true;
}

bool BgCollision::SweepPolygon(Vec3 from, const Vec3& to, float radius, BgHitInfo& info) const
{
    for (const Shared<BgCollisionAssetData>& edge : BgCollisionAsset->List)
    {
        // A start on or behind an edge's line is moved to just inside it: a depth of -0.2 moves it
        // 0.21 along the normal. The gap below is an unsigned distance and could not tell the two
        // sides apart.
        const float depth = engine::Dot(edge->normal, from - edge->position * Scale);
        if (depth <= 0)
            from += edge->normal * (bg_collision::PolygonStartInset - depth);
    }

    const Vec3 move = to - from;
    float earliest = std::numeric_limits<float>::max();
    bool isHit = false;
    for (const Shared<BgCollisionAssetData>& edge : BgCollisionAsset->List)
    {
        // The approach is how far the move goes towards the wall, the gap how far it can go before
        // the circle touches. An approach of 4 with a gap of 1 touches at 0.25 of the move.
        const float approach = -engine::Dot(move, edge->normal);
        const float gap =
            engine::Cross(from - edge->position * Scale, edge->line_normal.Normalized()).Length() - radius;
        // Skips an edge that the move leaves, runs along or does not reach, and one that is met no
        // earlier than the best so far.
        if (approach <= 0 || approach <= gap || gap / approach >= earliest)
            continue;
        earliest = gap / approach;
        info.HitNormal = edge->normal;
        info.HitPos = from + move * earliest;
        isHit = true;
    }
    return isHit;
}

bool BgCollision::isOutsidePoint(const Vec3& position, float offset) const
{
    using bg_collision::TYPE;
    const ::BgCollisionAsset& arena = *BgCollisionAsset;
    switch (arena.BgCollisionType)
    {
    case TYPE::SQUARE:
        return std::abs(position.x) > (arena.SquareSize.x * Scale + offset) / 2 ||
               std::abs(position.z) > (arena.SquareSize.y * Scale + offset) / 2;
    case TYPE::CIRCLE: return engine::Distance(position, arena.CircleCenter) > ScaledRadius() + offset;
    case TYPE::POLYGON:
        return std::ranges::any_of(arena.List, [&](const Shared<BgCollisionAssetData>& edge) {
            // The dot product is the signed distance from the edge's line, positive inside. Lying
            // further than the offset behind a single edge is enough, which is valid for a convex
            // polygon only.
            return engine::Dot(edge->normal, position - edge->position * Scale) < -offset;
        });
    }
    return false;
}

std::vector<Vec3> BgCollision::GetWayPoint(float inside) const
{
    using bg_collision::TYPE;
    if (!BgCollisionAsset)
        return {};
    switch (BgCollisionAsset->BgCollisionType)
    {
    case TYPE::SQUARE: return SquareWayPoints(inside);
    case TYPE::CIRCLE: return CircleWayPoints(inside);
    case TYPE::POLYGON: return PolygonWayPoints();
    }
    return {};
}

std::vector<Vec3> BgCollision::SquareWayPoints(float inside) const
{
    using bg_collision::SquareGridSteps;
    const float width = BgCollisionAsset->SquareSize.x - 2 * inside;
    const float depth = BgCollisionAsset->SquareSize.y - 2 * inside;
    // The origin comes first, then 36 grid points: a size of 22 and an inside of 1 give -10, -6,
    // -2, 2, 6 and 10 on an axis.
    std::vector<Vec3> points{Vec3::Zero};
    float x = -width / 2;
    for (int column = 0; column <= SquareGridSteps; ++column, x += width / SquareGridSteps)
    {
        float z = -depth / 2;
        for (int row = 0; row <= SquareGridSteps; ++row, z += depth / SquareGridSteps)
            points.push_back({x, 0, z});
    }
    return points;
}

std::vector<Vec3> BgCollision::CircleWayPoints(float inside) const
{
    const Vec3 center = BgCollisionAsset->CircleCenter;
    std::vector<Vec3> points{center};
    for (const PathManager::VertexRatio& direction : PathManager::Get8vertexRatio())
        points.push_back(center + Vec3{direction.x, 0, direction.z} * (ScaledRadius() - inside));
    return points;
}

std::vector<Vec3> BgCollision::PolygonWayPoints() const
{
    std::vector<Vec3> vertices;
    for (const Shared<BgCollisionAssetData>& edge : BgCollisionAsset->List)
        vertices.push_back(edge->position * Scale);

    std::vector<Vec3> points{bg_collision::CentroidOf(vertices)};
    for (const Vec3& vertex : vertices)
    {
        // The midpoint goes in before the vertex, while back() is still the previous point. In the
        // first round that is the centroid, later the preceding vertex.
        points.push_back((points.back() + vertex) / 2);
        points.push_back(vertex);
    }
    // Adds the midpoint between the centroid and the last vertex, so a triangle gives 8 points in
    // all.
    if (!vertices.empty())
        points.push_back((points.front() + points.back()) / 2);
    return points;
}

std::vector<Vec3> BgCollision::GetCorners(float inside) const
{
    using bg_collision::TYPE;
    if (!BgCollisionAsset || BgCollisionAsset->BgCollisionType == TYPE::POLYGON)
        return {};

    Vec2 half{BgCollisionAsset->SquareSize.x / 2 - inside, BgCollisionAsset->SquareSize.y / 2 - inside};
    if (BgCollisionAsset->BgCollisionType == TYPE::CIRCLE)
        half.x = half.y = (ScaledRadius() - inside) * bg_collision::HalfDiagonal;
    const Vec3 center = GetCecterPosition();
    return {{center.x - half.x, 0, center.z - half.y},
            {center.x - half.x, 0, center.z + half.y},
            {center.x + half.x, 0, center.z - half.y},
            {center.x + half.x, 0, center.z + half.y}};
}

bool BgCollision::GetRandomPosition(Vec3& position) const
{
    using bg_collision::TYPE;
    if (!BgCollisionAsset || BgCollisionAsset->BgCollisionType == TYPE::POLYGON)
        return false;

    // Both shapes take two draws from the stage's generator, so another number or order of draws
    // changes what its later users get. The square leaves the caller's y as it was.
    RandomExt& rules = StageCtrl::Instance()->RuleRandom;
    if (BgCollisionAsset->BgCollisionType == TYPE::SQUARE)
    {
        const Vec2 size = BgCollisionAsset->SquareSize;
        position.x = rules.Range(-size.x / 2, size.x / 2);
        position.z = rules.Range(-size.y / 2, size.y / 2);
        return true;
    }
    const float radius = rules.Range(0.0f, ScaledRadius());
    const auto angle = static_cast<float>(rules.Range(0, 359));
    position = BgCollisionAsset->CircleCenter + Quat::Euler(0, angle, 0) * Vec3::Forward * radius;
    return true;
}

Vec3 BgCollision::GetCecterPosition() const
{
    const bool isCircle = BgCollisionAsset && BgCollisionAsset->BgCollisionType == bg_collision::TYPE::CIRCLE;
    return isCircle ? BgCollisionAsset->CircleCenter : Vec3::Zero;
}

Vec3 BgCollision::ChangeSmashDirAlongCircle(const Vec3& position, const Vec3& direction) const
{
    const Vec3 outward = position - BgCollisionAsset->CircleCenter;
    // Only a smash less than 1 away from the wall is bent: at 9.5 from the centre of an arena of
    // radius 10, the gap is 0.5.
    if (ScaledRadius() - outward.Length() >= bg_collision::SmashBendDistance)
        return direction;
    const Vec3 normal = outward.Normalized();
    const Vec3 tangent{-normal.z, 0, normal.x};
    return engine::Dot(tangent, direction) < 0 ? tangent : -tangent;
}
