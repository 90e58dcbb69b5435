/*
 * Places an attack's primitives on the game plane as their unit moves, and bounds them for overlap
 * tests. UpdateCollisionShape chooses where the sweep starts, has each primitive update itself,
 * then gathers both ends of each into BoundingRect. A primitive builds a Placement from its
 * manager's unit and mode, which turns local offsets into current and old points. A primitive
 * marked Main also writes its place and radius back to the manager.
 */
#include "battle/collision/shape/CollisionShape.h"

#include "battle/character/CharacterBase.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/framework/UnitUtil.h"
#include "battle/framework/records/CharacterModelSetup.h"

#include <algorithm>
#include <optional>

namespace collision_shape
{
using VIEW = CollisionPrimitiveAsset::VIEW;

// Shares of the big-chef figure's scale.
constexpr float BigChefLift = 0.1f;
constexpr float BigChefRadius = 0.3f;

/// The scale of the figure that stands in for the unit, while one does.
std::optional<float> BigChefScaleOf(Ref<UnitBase> unit)
{
    const Ref<CharacterBase> character = unit.As<CharacterBase>();
    if (!character || !character->IsBigchef())
        return std::nullopt;
    const Shared<CharacterModelSetup> model = character->CharacterModelSetup();
    // Without a model record the figure counts as unscaled, which still differs from having no
    // figure.
    return model ? model->BigChefScale : 1.0f;
}

/// Brings a primitive's offsets from its unit's frame onto the game plane.
class Placement
{
public:
    Placement(const CollisionManager& manager, VIEW view, bool ignoreUnitRotation)
        : _View(view), _IsFlat(manager.Mode == CollisionManager::MODE::MODE_2D), _Plane(manager.WorldToGamePlane),
          Scale(manager.Unit->GetNode()->WorldScale())
    {
        const UnitBase& unit = *manager.Unit;
        _Rotation = ignoreUnitRotation ? Quat::Identity : unit.Rotation;
        // This also holds for a primitive that ignores its unit's rotation: it then turns by the
        // plane alone.
        if (_IsFlat && view == VIEW::ORTHOGONAL)
            _Rotation = _Plane * _Rotation;

        if (view != VIEW::FROM_DISP_POSITION)
        {
            Origin = unit.Position + _Plane * Vec3{0, unit.Position.y, 0};
            OldOrigin = unit.OldPosition;
            return;
        }
        Origin = UnitUtil::ToDispPosition(unit.Position);
        OldOrigin = UnitUtil::ToDispPosition(unit.OldPosition);
        if (!ignoreUnitRotation)
            _Rotation = UnitUtil::ToDispRotation(unit.Rotation, 1);
    }

    Vec3 Place(const Vec3& origin, const Vec3& offset) const
    {
        // The offset is scaled before it is rotated, so the scale follows the unit's own axes.
        Vec3 point = origin + _Rotation * Vec3{Scale.x * offset.x, Scale.y * offset.y, Scale.z * offset.z};
        if (!_IsFlat)
            return point;
        // Seen from the tilted camera, height reads as distance up the screen.
        if (_View == VIEW::TOP)
            point += _Plane * Vec3{0, offset.y, 0} * Scale.y;
        else if (_View == VIEW::FROM_DISP_POSITION)
            point = UnitUtil::FromDispPosition(point);
        point.y = 0;
        return point;
    }

private:
    VIEW _View;
    bool _IsFlat;
    Quat _Plane;
    Quat _Rotation;

public:
    Vec3 Scale;
    Vec3 Origin;
    Vec3 OldOrigin;
};
} // namespace collision_shape

void CollisionRect::Include(const Vec3& center, float radius)
{
    // The plane's z is kept in the rectangle's y. A centre at x 3, z 5 with radius 1 makes an
    // empty rectangle run from (2, 4) to (4, 6).
    Min = {std::min(Min.x, center.x - radius), std::min(Min.y, center.z - radius)};
    Max = {std::max(Max.x, center.x + radius), std::max(Max.y, center.z + radius)};
}

bool CollisionRect::Overlaps(const CollisionRect& other) const
{
    return Min.x < other.Max.x && Max.x > other.Min.x && Min.y < other.Max.y && other.Min.y < Max.y;
}

void CollisionPrimitive::UpdatePrimitive(INTERPOLATE_TYPE interType)
{
    using namespace collision_shape;
    ::CollisionManager& manager = *CollisionManager;
    const Placement placement(manager, SrcCollisionPrimitive.View, IgnoreUnitRotation);
    const std::optional<float> bigChefScale = BigChefScaleOf(manager.Unit);
    const Vec3 offset0 = manager.InvalidOffset ? Vec3{0, bigChefScale.value_or(0) * BigChefLift, 0} : Offset0;

    // Saved before the new places overwrite them. OLD_PRIM sweeps from these values; the other two
    // types replace them below.
    OldPos0 = Pos0;
    OldPos1 = Pos1;
    Pos0 = placement.Place(placement.Origin, offset0);
    Pos1 = placement.Place(placement.Origin, Offset1);

    InterType = interType;
    if (interType == INTERPOLATE_TYPE::OLD_POS)
    {
        OldPos0 = placement.Place(placement.OldOrigin, offset0);
        OldPos1 = placement.Place(placement.OldOrigin, Offset1);
    }
    else if (interType == INTERPOLATE_TYPE::NONE)
    {
        OldPos0 = Pos0;
        OldPos1 = Pos1;
    }

    // A figure scale of 2 gives radius 0.6, whatever the node's scale. Otherwise an asset radius
    // of 0.5 on a node scaled by 3 in x gives 1.5.
    Radius = bigChefScale ? *bigChefScale * BigChefRadius : SrcCollisionPrimitive.Radius * placement.Scale.x;
    if (SrcCollisionPrimitive.Main)
    {
        manager.MainPosition = Pos0;
        manager.MainRadius = Radius;
    }
}

void CollisionShape::UpdateCollisionShape(float frame, bool interpolate)
{
    using INTERPOLATE_TYPE = CollisionPrimitive::INTERPOLATE_TYPE;
    INTERPOLATE_TYPE interType = INTERPOLATE_TYPE::NONE;
    // On the first update the primitives have no last place yet, so the sweep starts from the
    // unit's old position.
    if (interpolate)
        interType = Rno == RNO::INIT ? INTERPOLATE_TYPE::OLD_POS : INTERPOLATE_TYPE::OLD_PRIM;
    Rno = RNO::MOVE;

    // Emptied each time, or the bounds would keep growing along the unit's path.
    BoundingRect = {};
    for (const Shared<CollisionPrimitive>& primitive : CollisionPrimitives)
    {
        primitive->UpdatePrimitive(interType);
        BoundingRect.Include(primitive->Pos0, primitive->Radius);
        BoundingRect.Include(primitive->Pos1, primitive->Radius);
    }

    // The end frame itself still counts: with EndFrame 10 the shape is active at frame 10 and goes
    // inactive at 10.5.
    if (!SrcCollisionClip.Always && SrcCollisionClip.EndFrame < frame)
        IsActive = false;
}
