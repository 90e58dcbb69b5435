/*
 * Lists the fields and enum values of the collision data types, from single primitives up to whole
 * sequences, for the reflection macros.
 */
#include "battle/collision/shape/CollisionAssets.h"

#include "battle/collision/shape/HitGroup.h"
#include "battle/framework/act/AttackParam.h"

REFLECT_ENUM(HIT_GROUP, PLAYER, ENEMY, BOSS, OM, NPC);
REFLECT_ENUM(WeakType::ID, NONE, ID01, ID02, ID03, ID04, ID05, ID06, ID07, ID08, ID09);
REFLECT_ENUM(WeakType::Type, NONE, PHYSICS, CLOSE_RANGE, LONG_RANGE, MAGIC, ELEMENT_WEAK, ELEMENT_FIRE, ELEMENT_WATER,
             ELEMENT_WOOD, ELEMENT_LIGHT, ELEMENT_DARK);
REFLECT(WeakUniqueParam, void, FIELDS(Id, BaseAddRate, Type, TypeAddRate));
REFLECT_ENUM(CollisionPrimitiveAsset::TYPE, SPHERE, CAPSULE, CYLINDER);
REFLECT_ENUM(CollisionPrimitiveAsset::VIEW, TOP, ORTHOGONAL, FROM_DISP_POSITION);

REFLECT(CollisionPart, void, FIELDS(PartId, DefaultOn));
REFLECT(CollisionPrimitiveAsset, TableData,
        FIELDS(Type, Main, Radius, Offset0, Offset1, Angle, View, ReboundType, IgnoreUnitRotation, Weak, WeakId,
               CollisionPart));
REFLECT(CollisionShapeAsset, engine::Asset, FIELDS(Attr, List));
// AttackParam is listed apart as optional, since a clip need not carry an attack, for example when
// its shape only pushes; the collider tests the copied SrcAttackParam for null before reading it.
REFLECT(CollisionClip, TableData, FIELDS(CollisionShape, StartFrame, EndFrame, Always, UID),
        OPTIONAL_FIELDS(AttackParam));
REFLECT(CollisionSequence, engine::Asset, FIELDS(KeepUID, List));
