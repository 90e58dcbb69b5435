#pragma once

#include "core/Core.h"
#include "net/api/records/ApiEnums.h"

/// The layer in front of the HUD in which rewards fly from the arena to their counters.
namespace RewardLayer
{
bool Exists();
void Show(bool show);
/// The point of the layer that is seen at this place on the screen.
Vec3 FromScreen(const Vec3& screenPoint);
/// The point of the layer that covers this point of the arena.
Vec3 FromArena(const Vec3& displayPosition);
/// A place on the screen, in heights of the picture from the lower left corner of the HUD's portrait area.
Vec3 HudPoint(float x, float y);
Vec2 GoldBagPoint();
void ShakeGoldBag();

/// Hands a dropped object over, to be flown to the HUD and destroyed; false when there is no HUD.
bool Collect(Ref<engine::Node> object);
void CollectChest(Ref<engine::Node> chest, TREASURE_TYPE grade);
void CollectNote(Ref<engine::Node> note, TREASURE_TYPE grade);
bool IsCollecting();
} // namespace RewardLayer
