#include "battle/stage/drop/RewardLayer.h"

#include "battle/presentation/camera/CameraCtrl.h"
#include "battle/presentation/screen/CameraSystem.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"

// TODO(BattleSubHudCollector): the layer is its camera's.
bool RewardLayer::Exists()
{
    return false;
}
void RewardLayer::Show(bool) {}
Vec3 RewardLayer::FromScreen(const Vec3& screenPoint)
{
    return screenPoint;
}
Vec2 RewardLayer::GoldBagPoint()
{
    return {};
}
void RewardLayer::ShakeGoldBag() {}
bool RewardLayer::Collect(Ref<engine::Node>)
{
    return false;
}
void RewardLayer::CollectChest(Ref<engine::Node>, TREASURE_TYPE) {}
void RewardLayer::CollectNote(Ref<engine::Node>, TREASURE_TYPE) {}
bool RewardLayer::IsCollecting()
{
    return false;
}

Vec3 RewardLayer::FromArena(const Vec3& displayPosition)
{
    return FromScreen(CameraCtrl::Instance()->WorldToScreenPointWithoutQuake(displayPosition));
}

Vec3 RewardLayer::HudPoint(float x, float y)
{
    constexpr float PortraitAspect = 9.0f / 16;
    const auto height = static_cast<float>(CameraSystem::Instance()->CameraPixelHeight());
    const float left = (static_cast<float>(engine::Screen::Width) - PortraitAspect * height) / 2;
    const float bottom = (static_cast<float>(engine::Screen::Height) - height) / 2;
    return {left + x * height, bottom + y * height, 0};
}
