#pragma once

#include "core/Core.h"
#include "core/Table.h"

#include <string>

/// One edge of a polygonal arena.
struct BgCollisionAssetData : TableData
{
    std::string comment;
    Vec3 position;    ///< The edge's first vertex.
    Vec3 line_normal; ///< The direction along the edge.
    Vec3 normal;      ///< Points into the arena.
};

/// An arena's boundary: a rectangle around the origin, a circle or a convex polygon.
class BgCollisionAsset : public Table<BgCollisionAssetData>
{
public:
    enum class TYPE
    {
        SQUARE,
        CIRCLE,
        POLYGON
    };

    TYPE BgCollisionType = TYPE::SQUARE;
    Vec2 SquareSize;
    Vec3 CircleCenter;
    float CircleRadius = 10;
};
