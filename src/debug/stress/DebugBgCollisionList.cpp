/*
 * Registers the list for reflection, with the shape type's header included.
 */
#include "debug/stress/DebugBgCollisionList.h"

#include "battle/collision/arena/BgCollisionAsset.h"

REFLECT(DebugBgCollisionList, engine::Asset, FIELDS(BgCollision));
