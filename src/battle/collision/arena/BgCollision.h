#pragma once

#include "battle/collision/arena/BgCollisionAsset.h"
#include "core/Singleton.h"

#include <vector>

class UnitBase;

/// A sweep's contact with the arena's boundary.
struct BgHitInfo
{
    bool IsHit = false;
    Vec3 HitPos;     ///< The swept circle's centre as it touches the wall.
    Vec3 HitEdgePos; ///< The touching point.
    Vec3 HitNormal;  ///< Points into the arena.
    bool IsArrowStick = false;
};

/// Keeps moving things inside the arena and finds places in it.
class BgCollision : public Singleton<BgCollision>
{
public:
    using BgHitInfo = ::BgHitInfo;

    Shared<::BgCollisionAsset> BgCollisionAsset;
    float Scale = 1;

    void SetBgCollision(Shared<::BgCollisionAsset> asset, float scale);
    /// Sweeps a circle over the ground and reports its first contact with the boundary.
    bool IsHit(Vec3 oldPos, Vec3 newPos, float radius, BgHitInfo& info, Ref<UnitBase> unit = nullptr) const;
    /// Whether the point lies outside the arena widened by `offset`.
    bool isOutsidePoint(const Vec3& position, float offset) const;

    /// Places spread over the arena, `inside` away from its walls.
    std::vector<Vec3> GetWayPoint(float inside) const;
    std::vector<Vec3> GetCorners(float inside) const;
    /// Not called yet: a spawn at a free place of the arena would call this.
    bool GetRandomPosition(Vec3& position) const;
    Vec3 GetCecterPosition() const;
    /// Bends a smash that starts next to a round wall along that wall.
    Vec3 ChangeSmashDirAlongCircle(const Vec3& position, const Vec3& direction) const;

private:
    bool SweepSquare(const Vec3& from, const Vec3& to, float radius, BgHitInfo& info) const;
    bool SweepCircle(const Vec3& from, const Vec3& to, float radius, BgHitInfo& info) const;
    bool SweepPolygon(Vec3 from, const Vec3& to, float radius, BgHitInfo& info) const;
    std::vector<Vec3> SquareWayPoints(float inside) const;
    std::vector<Vec3> CircleWayPoints(float inside) const;
    std::vector<Vec3> PolygonWayPoints() const;
    float ScaledRadius() const { return BgCollisionAsset->CircleRadius * Scale; }
};
