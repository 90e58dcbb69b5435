#pragma once

#include "core/Core.h"
#include "core/Singleton.h"

#include <array>
#include <cstdint>
#include <vector>

class CollisionPrimitive;
class UnitBase;

/// Finds one unit a walking route around the others, over a graph of points that ring each obstacle.
class PathManager : public Singleton<PathManager>
{
public:
    enum class PROGRESS
    {
        WAIT,
        POINTENTRY,
        POINTCHECK,
        CONNECTLINE,
        FINDROUTE,
        MAKEEND
    };

    struct VertexRatio
    {
        float x = 0;
        float z = 0;
    };

    struct Edge
    {
        int To = 0;
        float Length = 0;
        bool isEnable = true;
    };

    struct WayPoint
    {
        static constexpr float Unreached = 9999;

        int Id = 0; ///< The same for all points of a ring.
        uint32_t UnitID = 0;
        Vec3 Position;
        Vec3 Center;
        std::vector<Edge> NextPoint; ///< A ring point's first two lead to its previous and next neighbour.
        int BaseEdgeNum = 0;
        bool isEnable = true;
        float UnitRadius = 0;
        bool CanCutThrough = true; ///< A start or goal inside this ring may cross it anywhere.
        int FromNo = -1;
        float Cost = Unreached;
    };

    std::vector<WayPoint> Route; ///< The rings, then the start, then the goal.
    PROGRESS Progress = PROGRESS::WAIT;
    Ref<UnitBase> FromUnit;
    Ref<UnitBase> ToUnit;
    Vec3 ToPosition;

    void Init() override;
    /// Does one of a requested search's four stages.
    void Move() override;

    bool createRoute(Ref<UnitBase> fromUnit, Ref<UnitBase> toUnit);
    bool createRoute(Ref<UnitBase> fromUnit, const Vec3& toPosition);
    /// Searches at once; getRoute has the result.
    bool crateRouteAtOnePush(Ref<UnitBase> fromUnit, Ref<UnitBase> toUnit);
    bool isMakeEnd() const { return Progress == PROGRESS::MAKEEND; }
    /// Not called yet: a walker that waits for an idle path maker would ask this.
    bool isEnabled() const { return Progress == PROGRESS::WAIT; }
    void resetRoute();

    /// The points from the goal back to the first after the start; false and empty when there is no route.
    bool getRoute(std::vector<Vec3>& route) const;
    float getRouteLength(const Vec3& start, const std::vector<Vec3>& route) const;
    /// The point to walk to; one nearer than `distance` counts as reached and leaves the route.
    static Vec3 getNextPosition(const Vec3& position, std::vector<Vec3>& route, float distance);

    static const std::array<VertexRatio, 8>& Get8vertexRatio();
    /// Not called yet: a path step that weighs the four corners of its cell would call this.
    static const std::array<VertexRatio, 4>& Get4vertexRatio();
    /// Whether two segments meet on the ground plane, ends included.
    static bool CrossCheck(const Vec3& l1, const Vec3& l2, const Vec3& l3, const Vec3& l4);

private:
    void InitRoute();
    void InitWayPoint(Ref<UnitBase> unit, float fromRadius, float offsetZ);
    void AddRing(Ref<UnitBase> unit, const CollisionPrimitive& primitive, float fromRadius, float offsetZ);
    void CheckEnable();
    void DisablePointsOutsideArena();
    bool IsInsideAnotherRing(const WayPoint& point) const;
    void DisableCrossingEdges();
    void CalcWeight();
    void ConnectLine();
    bool RunsIntoOwnRing(const WayPoint& from, const WayPoint& to) const;
    bool IsBlocked(int a, int b) const;
    bool MayCrossRing(int a, int b, int ringPoint) const;
    bool CheckSquareInside2(int key, const Vec3& position) const;
    bool CheckCenterCross(int key1, int key2, int key3) const;
    void FindRoute();
    int PointCount() const { return static_cast<int>(Route.size()); }

    std::vector<Vec3> RouteList; ///< The last search's result, as getRoute hands it out.
};
