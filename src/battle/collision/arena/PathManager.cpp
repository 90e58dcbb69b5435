/*
 * Finds a way for one unit around others by laying rings of points around the obstacles and
 * searching the free lines between those points. createRoute only stores the request; Move then
 * does one stage per call, so a route takes four calls, while crateRouteAtOnePush runs the stages
 * at once. They share Route, which holds ring after ring and, from CalcWeight on, the start and
 * the goal as its last two points, so their order is fixed. FindRoute writes RouteList from the
 * goal backwards, and its readers consume it from the back.
 */
#include "battle/collision/arena/PathManager.h"

#include "battle/character/PlayerBase.h"
#include "battle/collision/arena/BgCollision.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/UnitManager.h"
#include "battle/framework/records/UnitSetup.h"
#include "battle/object/framework/OmBase.h"

#include <algorithm>
#include <span>

REFLECT(PathManager, engine::Component);

namespace path_manager
{
constexpr float Diagonal = 0.70710683f;
// Unit directions in order round the circle. AddRing joins neighbouring entries into ring edges,
// so the order matters as much as the values.
constexpr std::array<PathManager::VertexRatio, 8> ratio8{{{0, 1},
                                                          {Diagonal, Diagonal},
                                                          {1, 0},
                                                          {Diagonal, -Diagonal},
                                                          {0, -1},
                                                          {-Diagonal, -Diagonal},
                                                          {-1, 0},
                                                          {-Diagonal, Diagonal}}};
constexpr std::array<PathManager::VertexRatio, 4> ratio4{{{0, 1}, {1, 0}, {0, -1}, {-1, 0}}};

// An obstacle wider than this gets the finer ring, whose edges need less clearance.
constexpr float LargeObstacleRadius = 1;
constexpr float FineRingClearance = 1.2f;
constexpr float CoarseRingClearance = 1.5f;

// The first two entries of a ring point's NextPoint are its previous and next ring neighbours.
// ConnectLine appends behind them, so these indices stay valid.
constexpr int RingEdgeCount = 2;
constexpr float DefaultMoverSize = 0.5f;
constexpr float ChordReach = 0.75f;

std::vector<Shared<CollisionPrimitive>> PushPrimitivesOf(Ref<UnitBase> unit)
{
    std::vector<Shared<CollisionPrimitive>> primitives;
    if (!unit || !unit->CollisionManager)
        return primitives;
    for (const Shared<CollisionShape>& shape : unit->CollisionManager->CollisionShapes)
    {
        if (shape->SrcCollisionShapeAsset->Push())
            primitives.insert(primitives.end(), shape->CollisionPrimitives.begin(), shape->CollisionPrimitives.end());
    }
    return primitives;
}
} // namespace path_manager

const std::array<PathManager::VertexRatio, 8>& PathManager::Get8vertexRatio()
{
    return path_manager::ratio8;
}

const std::array<PathManager::VertexRatio, 4>& PathManager::Get4vertexRatio()
{
    return path_manager::ratio4;
}

void PathManager::Init()
{
    Route.clear();
    Progress = PROGRESS::WAIT;
}

void PathManager::Move()
{
    // A mover that is gone leaves nobody to read the result.
    if (!FromUnit)
        Progress = PROGRESS::WAIT;

    switch (Progress)
    {
    case PROGRESS::POINTENTRY:
        InitRoute();
        Progress = PROGRESS::POINTCHECK;
        break;
    case PROGRESS::POINTCHECK:
        CheckEnable();
        Progress = PROGRESS::CONNECTLINE;
        break;
    case PROGRESS::CONNECTLINE:
        CalcWeight();
        ConnectLine();
        Progress = PROGRESS::FINDROUTE;
        break;
    case PROGRESS::FINDROUTE:
        FindRoute();
        Progress = PROGRESS::MAKEEND;
        break;
    case PROGRESS::WAIT:
    case PROGRESS::MAKEEND: break;
    }
}

bool PathManager::createRoute(Ref<UnitBase> fromUnit, Ref<UnitBase> toUnit)
{
    createRoute(fromUnit, toUnit->Position);
    // Set after the call above, which clears ToUnit.
    ToUnit = toUnit;
    return true;
}

bool PathManager::createRoute(Ref<UnitBase> fromUnit, const Vec3& toPosition)
{
    FromUnit = fromUnit;
    ToUnit = nullptr;
    ToPosition = toPosition;
    Progress = PROGRESS::POINTENTRY;
    return true;
}

bool PathManager::crateRouteAtOnePush(Ref<UnitBase> fromUnit, Ref<UnitBase> toUnit)
{
    createRoute(fromUnit, toUnit);
    // Keeps Move from running the same request a second time.
    Progress = PROGRESS::WAIT;
    InitRoute();
    CheckEnable();
    CalcWeight();
    ConnectLine();
    FindRoute();
    return true;
}

void PathManager::resetRoute()
{
    Progress = PROGRESS::WAIT;
    FromUnit = nullptr;
    ToUnit = nullptr;
}

bool PathManager::getRoute(std::vector<Vec3>& route) const
{
    route = RouteList;
    return !route.empty();
}

float PathManager::getRouteLength(const Vec3& start, const std::vector<Vec3>& route) const
{
    float length = 0;
    Vec3 position = start;
    // The route runs from the goal to the first step, so the walk goes in reverse.
    for (auto next = route.rbegin(); next != route.rend(); ++next)
    {
        length += engine::Distance(position, *next);
        position = *next;
    }
    return length;
}

Vec3 PathManager::getNextPosition(const Vec3& position, std::vector<Vec3>& route, float distance)
{
    // At most one point is dropped per call. A finished route returns the given position, which
    // leaves the unit nowhere to go.
    if (!route.empty() && engine::Distance(position, route.back()) < distance)
        route.pop_back();
    return route.empty() ? position : route.back();
}

void PathManager::InitRoute()
{
    using MOVE_LINE = UnitManager::MOVE_LINE;
    Route.clear();

    float fromRadius = 0;
    float offsetZ = 0;
    const std::vector<Shared<CollisionPrimitive>> body = path_manager::PushPrimitivesOf(FromUnit);
    for (const Shared<CollisionPrimitive>& primitive : body)
    {
        fromRadius = std::max(fromRadius, primitive->Radius);
        // Summed here and averaged below: how far the push shapes lie from the unit's position
        // along z. AddRing takes it off, so that the body's middle rather than the position goes
        // round the obstacle.
        offsetZ += primitive->Pos0.z - FromUnit->Position.z;
    }
    if (!body.empty())
        offsetZ /= static_cast<float>(body.size());

    for (const MOVE_LINE line : {MOVE_LINE::ENEMY, MOVE_LINE::PLAYER, MOVE_LINE::OM})
    {
        for (const Ref<UnitBase>& unit : UnitManager::Instance()->UnitsOf(line))
        {
            // On the enemy and player lines the mover and its target are no obstacles. Units of
            // the OM line get a ring even then, and MayCrossRing decides whether an end inside it
            // may leave.
            if (line == MOVE_LINE::OM || (unit != FromUnit && unit != ToUnit))
                InitWayPoint(unit, fromRadius, offsetZ);
        }
    }
}

void PathManager::InitWayPoint(Ref<UnitBase> unit, float fromRadius, float offsetZ)
{
    const UnitList& passedThrough = FromUnit->PassThroughUnitList;
    // A unit that the mover passes through gets no ring and so does not block a line.
    if (std::ranges::find(passedThrough, unit) != passedThrough.end())
        return;
    for (const Shared<CollisionPrimitive>& primitive : path_manager::PushPrimitivesOf(unit))
        AddRing(unit, *primitive, fromRadius, offsetZ);
}

void PathManager::AddRing(Ref<UnitBase> unit, const CollisionPrimitive& primitive, float fromRadius, float offsetZ)
{
    using namespace path_manager;
    const bool isLarge = primitive.Radius > LargeObstacleRadius;
    const std::span<const VertexRatio> directions = isLarge ? std::span<const VertexRatio>(ratio8) : ratio4;
    // A ring's edges run closer to the obstacle than its points, so the reach must exceed the sum
    // of the radii. Radii of 2 and 0.5 give 3, and the octagon's edges pass at about 2.77; radii
    // of 0.5 and 0.5 give 1.5, and the square's edges pass at about 1.06.
    const float reach = (primitive.Radius + fromRadius) * (isLarge ? FineRingClearance : CoarseRingClearance);
    const int first = PointCount();
    const int count = static_cast<int>(directions.size());

    for (int i = 0; i < count; ++i)
    {
        WayPoint& point = Route.emplace_back();
        // The index of the ring's first point serves as the id of the whole ring.
        point.Id = first;
        point.UnitID = unit->UID;
        point.Position = Vec3{reach * directions[i].x, 0, reach * directions[i].z - offsetZ} + primitive.Pos0;
        point.Center = unit->Position;
        point.UnitRadius = primitive.Radius;
        point.CanCutThrough = !unit.As<EnemyBase>() && !(isLarge && unit.As<OmBase>());
        // Previous and next wrap within the ring: with first at 8 and a count of 4, point 8 gets
        // 11 and 9.
        point.NextPoint = {{first + (i + count - 1) % count}, {first + (i + 1) % count}};
        point.BaseEdgeNum = RingEdgeCount;
    }
}

// Has to run before CalcWeight adds the start and the goal: the ring tests read the front of every
// point's NextPoint, and those two have no ring neighbours.
void PathManager::CheckEnable()
{
    DisablePointsOutsideArena();
    for (WayPoint& point : Route)
        point.isEnable = point.isEnable && !IsInsideAnotherRing(point);
    for (WayPoint& point : Route)
    {
        for (Edge& edge : point.NextPoint)
            edge.isEnable = edge.isEnable && Route[edge.To].isEnable;
    }
    DisableCrossingEdges();
}

void PathManager::DisablePointsOutsideArena()
{
    const Ref<BgCollision> arena = BgCollision::Instance();
    if (!arena)
        return;
    const float size = FromUnit->UnitSetup ? FromUnit->UnitSetup->BgCollisionSize : path_manager::DefaultMoverSize;
    const Vec3 offset{0, 0, size};
    for (WayPoint& point : Route)
    {
        BgHitInfo wall;
        // A point is dropped when the straight sweep from the mover towards it meets the boundary.
        if (!arena->IsHit(FromUnit->Position + offset, point.Position + offset, size, wall, FromUnit))
            continue;
        point.isEnable = false;
        for (Edge& edge : point.NextPoint)
            edge.isEnable = false;
    }
}

bool PathManager::IsInsideAnotherRing(const WayPoint& point) const
{
    // A point is inside a ring when it lies on the same side of all of the ring's edges.
    for (int key = 0; key < PointCount();)
    {
        const int ring = Route[key].Id;
        bool isLeftOfAny = false;
        bool isRightOfAny = false;
        // The points of a ring lie next to each other in Route, so this loop takes key past the
        // whole ring.
        for (; key < PointCount() && Route[key].Id == ring; ++key)
        {
            const Vec3& previous = Route[Route[key].NextPoint.front().To].Position;
            const bool isLeft = engine::Cross(point.Position - Route[key].Position, point.Position - previous).y >= 0;
            (isLeft ? isLeftOfAny : isRightOfAny) = true;
        }
        if (ring != point.Id && isLeftOfAny != isRightOfAny)
            return true;
    }
    return false;
}

void PathManager::DisableCrossingEdges()
{
    for (auto a = Route.begin(); a != Route.end(); ++a)
    {
        for (auto b = a + 1; b != Route.end(); ++b)
        {
            if (a->Id == b->Id)
                continue;
            for (Edge& edgeA : a->NextPoint)
            {
                for (Edge& edgeB : b->NextPoint)
                {
                    // Crossing edges mean overlapping rings. Dropping both keeps a route from
                    // following one ring into the other's obstacle.
                    if (CrossCheck(a->Position, Route[edgeA.To].Position, b->Position, Route[edgeB.To].Position))
                        edgeA.isEnable = edgeB.isEnable = false;
                }
            }
        }
    }
}

void PathManager::CalcWeight()
{
    for (WayPoint& point : Route)
    {
        for (Edge& edge : point.NextPoint)
        {
            if (edge.isEnable)
                edge.Length = engine::Distance(point.Position, Route[edge.To].Position);
        }
    }

    const auto addEnd = [this](uint32_t unitId, const Vec3& position) {
        WayPoint& point = Route.emplace_back();
        // Counted after the insertion, the id differs from that of every ring and of the other
        // end, so ConnectLine may join start and goal directly.
        point.Id = PointCount();
        point.UnitID = unitId;
        point.Position = position;
        point.Center = position;
    };
    addEnd(FromUnit->UID, FromUnit->Position);
    // The target's place is read now rather than at the request; ToPosition serves when there is
    // no target unit.
    addEnd(ToUnit ? ToUnit->UID : 0, ToUnit ? ToUnit->Position : ToPosition);
}

void PathManager::ConnectLine()
{
    for (int a = 0; a < PointCount(); ++a)
    {
        for (int b = a + 1; b < PointCount() && Route[a].isEnable; ++b)
        {
            // Points of one ring keep to their ring edges, as a line between any others would cut
            // through the obstacle. Each pair is tried once and joined both ways.
            if (!Route[b].isEnable || Route[a].Id == Route[b].Id || RunsIntoOwnRing(Route[a], Route[b]) ||
                IsBlocked(a, b))
                continue;
            const float distance = engine::Distance(Route[a].Position, Route[b].Position);
            Route[a].NextPoint.push_back({b, distance});
            Route[b].NextPoint.push_back({a, distance});
        }
    }
}

bool PathManager::RunsIntoOwnRing(const WayPoint& from, const WayPoint& to) const
{
    if (from.BaseEdgeNum < path_manager::RingEdgeCount)
        return false;
    // The middle half of the chord between the point's two neighbours.
    const Vec3& previous = Route[from.NextPoint[0].To].Position;
    const Vec3& next = Route[from.NextPoint[1].To].Position;
    // With the neighbours 4 apart the reach is 3, so the tested piece runs from 3 back to 1 along
    // the chord. A line that crosses the chord closer to a neighbour is let through.
    const Vec3 reach = (next - previous) * path_manager::ChordReach;
    return CrossCheck(from.Position, to.Position, previous + reach, next - reach);
}

bool PathManager::IsBlocked(int a, int b) const
{
    for (int key = 0; key < PointCount(); ++key)
    {
        if (key == a || key == b)
            continue;
        for (int i = 0; i < Route[key].BaseEdgeNum; ++i)
        {
            const int other = Route[key].NextPoint[i].To;
            // Takes each ring edge once, from its lower index. An edge that ends in a or b touches
            // the line there and would count as a crossing.
            if (other < key || other == a || other == b)
                continue;
            if (CrossCheck(Route[a].Position, Route[b].Position, Route[key].Position, Route[other].Position) &&
                !MayCrossRing(a, b, key))
                return true;
        }
    }
    return false;
}

bool PathManager::MayCrossRing(int a, int b, int ringPoint) const
{
    // A start or a goal that stands inside a ring must have a way out of it.
    const auto isEndInside = [&](int key) {
        // CalcWeight puts the start and the goal last, so only those two indices qualify.
        return key >= PointCount() - 2 && CheckSquareInside2(ringPoint, Route[key].Position);
    };
    // Where CanCutThrough is not set, the line must also keep clear of the obstacle's centre.
    return (isEndInside(a) || isEndInside(b)) && (Route[ringPoint].CanCutThrough || CheckCenterCross(a, b, ringPoint));
}

bool PathManager::CrossCheck(const Vec3& l1, const Vec3& l2, const Vec3& l3, const Vec3& l4)
{
    const Vec3 a = l2 - l1;
    const Vec3 b = l4 - l3;
    const Vec3 span = l4 - l1;
    const float denominator = a.x * b.z - a.z * b.x;
    // Parallel segments count as not crossing, even when they overlap.
    if (denominator == 0)
        return false;
    // Solves l1 + r * a = l4 - s * b; both values within 0 to 1 mean that the segments meet,
    // touching ends included. In x and z, (0,0) to (2,0) and (1,-1) to (1,1) give 0.5 for both.
    const double r = static_cast<double>(b.z * span.x - b.x * span.z) / denominator;
    const double s = static_cast<double>(a.x * span.z - a.z * span.x) / denominator;
    return r >= 0 && r <= 1 && s >= 0 && s <= 1;
}

bool PathManager::CheckSquareInside2(int key, const Vec3& position) const
{
    bool isLeftOfAny = false;
    bool isRightOfAny = false;
    int current = key;
    do
    {
        const int previous = Route[current].NextPoint.front().To;
        const Vec3& corner = Route[current].Position;
        const float side = engine::Cross(Route[previous].Position - corner, position - corner).y;
        // A position on an edge's line counts for both sides, so only one strictly inside the ring
        // passes.
        isLeftOfAny = isLeftOfAny || side <= 0;
        isRightOfAny = isRightOfAny || side >= 0;
        current = previous;
    } while (current != key);
    return !isLeftOfAny || !isRightOfAny;
}

bool PathManager::CheckCenterCross(int key1, int key2, int key3) const
{
    const Vec3 direction = (Route[key2].Position - Route[key1].Position).Normalized();
    const Vec3 across{-direction.z, 0, direction.x};
    // The tested bar reaches 1 to either side of the centre, at right angles to the line. The
    // result is true when the line does not cross it.
    return !CrossCheck(Route[key1].Position, Route[key2].Position, Route[key3].Center + across,
                       Route[key3].Center - across);
}

void PathManager::FindRoute()
{
    const int start = PointCount() - 2;
    const int goal = PointCount() - 1;
    Route[start].Cost = 0;

    std::vector<int> open{start};
    while (!open.empty())
    {
        // Points are taken from the back regardless of cost, so the first way found need not be
        // the shortest. A point is opened again whenever a cheaper way to it turns up, which
        // corrects the costs behind it.
        const int key = open.back();
        open.pop_back();
        for (const Edge& edge : Route[key].NextPoint)
        {
            WayPoint& next = Route[edge.To];
            // Only a strictly cheaper way goes on, so the search ends although the edges run both
            // ways.
            if (!edge.isEnable || next.Cost <= Route[key].Cost + edge.Length)
                continue;
            next.Cost = Route[key].Cost + edge.Length;
            next.FromNo = key;
            if (edge.To != goal)
                open.push_back(edge.To);
        }
    }

    RouteList.clear();
    // The goal was not reached: RouteList stays empty and getRoute returns false.
    if (Route[goal].FromNo < 0)
        return;
    // The start is left out: a way from start over A to goal is stored as goal, A, and back() is
    // the first point to head for.
    for (int key = goal; key != start; key = Route[key].FromNo)
        RouteList.push_back(Route[key].Position);
}
