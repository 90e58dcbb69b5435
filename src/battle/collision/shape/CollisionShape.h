#pragma once

#include "battle/collision/shape/CollisionAssets.h"

#include <cstdint>
#include <limits>
#include <vector>

class CollisionManager;

/// Bounds on the game plane (x, z); a new one is empty and meets nothing.
struct CollisionRect
{
    Vec2 Min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vec2 Max{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};

    void Include(const Vec3& center, float radius);
    /// Rectangles that only touch do not overlap.
    bool Overlaps(const CollisionRect& other) const;
};

/// A live sphere or capsule on the game plane.
class CollisionPrimitive
{
public:
    /// Where the frame's sweep starts: nowhere, at the unit's old position, or at the primitive's last place.
    enum class INTERPOLATE_TYPE
    {
        NONE,
        OLD_POS,
        OLD_PRIM
    };

    CollisionPrimitiveAsset::TYPE Type = CollisionPrimitiveAsset::TYPE::SPHERE;
    float Radius = 1;
    Vec3 Offset0;
    Vec3 Offset1;
    bool IgnoreUnitRotation = false;
    uint32_t ReboundType = 0;
    Vec3 Pos0;
    Vec3 Pos1;
    Vec3 OldPos0;
    Vec3 OldPos1;
    INTERPOLATE_TYPE InterType = INTERPOLATE_TYPE::NONE;
    Ref<::CollisionManager> CollisionManager;
    Shared<CollisionShapeAsset> SrcCollisionShape;
    CollisionPrimitiveAsset SrcCollisionPrimitive;

    void UpdatePrimitive(INTERPOLATE_TYPE interType);
};

/// The live primitives of one collision clip.
class CollisionShape
{
public:
    enum class RNO
    {
        INIT,
        MOVE
    };

    RNO Rno = RNO::INIT;
    uint64_t UID = 0; ///< What the hit caches know this attack by.
    bool IsActive = false;
    std::vector<Shared<CollisionPrimitive>> CollisionPrimitives; ///< Weak points first.
    CollisionRect BoundingRect;
    Shared<CollisionShapeAsset> SrcCollisionShapeAsset;
    Shared<CollisionSequence> SrcCollisionSequence;
    CollisionClip SrcCollisionClip;
    Shared<AttackParam> SrcAttackParam;
    Ref<::CollisionManager> CollisionManager;

    void UpdateCollisionShape(float frame, bool interpolate);
};
