#pragma once

#include "battle/collision/damage/WeakType.h"
#include "core/Core.h"
#include "core/Table.h"

#include <cstdint>
#include <string>

class AttackParam;

/// Puts a primitive into a group that its unit can switch on and off.
struct CollisionPart
{
    enum PART_ID : uint32_t
    {
        ID00 = 1 << 0,
        ID01 = 1 << 1,
        ID02 = 1 << 2,
        ID03 = 1 << 3,
        ID04 = 1 << 4,
        ID05 = 1 << 5,
        ID06 = 1 << 6,
        ID07 = 1 << 7,
        ID08 = 1 << 8,
        ID09 = 1 << 9
    };

    uint32_t PartId = 0; ///< One PART_ID bit, or 0 for a primitive that is always there.
    bool DefaultOn = false;
};

/// One sphere or capsule of a shape, relative to its unit.
struct CollisionPrimitiveAsset : TableData
{
    enum class TYPE
    {
        SPHERE,
        CAPSULE,
        CYLINDER
    };

    /// How the offsets are brought onto the game plane.
    enum class VIEW
    {
        TOP,
        ORTHOGONAL,
        FROM_DISP_POSITION
    };

    enum REBOUND_DIRECTION : uint32_t
    {
        CIRCLE = 1,
        RIGHT = 2,
        LEFT = 4,
        FORWARD = 8,
        BACK = 16
    };

    TYPE Type = TYPE::SPHERE;
    bool Main = false;
    float Radius = 0;
    Vec3 Offset0;
    Vec3 Offset1;
    Vec2 Angle; ///< A sector in degrees around the unit's facing; (0, 0) for none.
    VIEW View = VIEW::TOP;
    uint32_t ReboundType = 0; ///< REBOUND_DIRECTION bits.
    bool IgnoreUnitRotation = false;
    bool Weak = false;
    WeakType::ID WeakId = WeakType::ID::NONE;
    ::CollisionPart CollisionPart;
};

/// A set of primitives and what they do on contact.
class CollisionShapeAsset : public Table<CollisionPrimitiveAsset>
{
public:
    enum ATTRIBUTE : uint32_t
    {
        ATTACK = 1,
        DAMAGE = 2,
        PUSH = 4,
        BUFF = 8,
        DEBUFF = 16,
        KANTSU_CHECK = 32,
        REBOUND = 64,
        GO_THROUGH = 128
    };

    uint32_t Attr = 0; ///< ATTRIBUTE bits.

    bool Has(uint32_t attributes) const { return (Attr & attributes) != 0; }
    bool Attack() const { return Has(ATTACK); }
    bool Damage() const { return Has(DAMAGE); }
    bool Push() const { return Has(PUSH); }
    bool Buff() const { return Has(BUFF); }
    bool Debuff() const { return Has(DEBUFF); }
    bool Rebound() const { return Has(REBOUND); }
    /// The shape does something to the units that it touches.
    bool IsActing() const { return Has(ATTACK | BUFF | DEBUFF); }
};

/// The frames of a motion in which a shape is live, and the attack that it carries.
struct CollisionClip : TableData
{
    Shared<CollisionShapeAsset> CollisionShape;
    Shared<::AttackParam> AttackParam;
    float StartFrame = 0;
    float EndFrame = 1;
    bool Always = false;
    uint32_t UID = 0; ///< Clips that share this slot hit a unit once between them.
};

/// The collision clips of one motion.
class CollisionSequence : public Table<CollisionClip>
{
public:
    /// Its shapes carry on the attack of the sequence before, so they do not hit the same units again.
    bool KeepUID = false;
};
