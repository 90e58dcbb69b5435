/*
 * Converts arena and screen positions into points of the HUD collector's camera layer, and hands
 * dropped objects to that collector. An arena point goes through the battle camera to the screen
 * and from there to the layer, so the conversions need the collector, and FromArena the battle
 * camera too; Exists tells whether both are there. Showing the layer, shaking the gold bag and
 * collecting make their own check and do nothing without their HUD object.
 */
#include "battle/stage/drop/RewardLayer.h"

#include "battle/presentation/camera/CameraCtrl.h"
#include "battle/presentation/screen/CameraSystem.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "ui/battle/BattleHudManager.h"
#include "ui/battle/hud/BattleSubHudCollector.h"
#include "ui/battle/hud/widgets/BattleHudTopMenu.h"
#include "ui/framework/rendering/RenderTargetSystem.h"

namespace reward_layer
{
using COLLECT_TYPE = BattleSubHudCollector::COLLECT_TYPE;

bool Collect(Ref<engine::Node> object, COLLECT_TYPE type)
{
    const Ref<BattleSubHudCollector> collector = BattleSubHudCollector::Instance();
    if (collector)
        collector->RequestCollect(object, type);
    return static_cast<bool>(collector);
}

/// The collector numbers each kind of treasure by grade, from its copper one up.
COLLECT_TYPE Graded(COLLECT_TYPE copper, TREASURE_TYPE grade)
{
    // The index in this array is added to the copper value, so the order must match the
    // collector's enumerators: GOLD, at index 2, becomes copper + 2. A grade that is not listed
    // becomes NONE.
    constexpr std::array Grades{TREASURE_TYPE::BRONZE, TREASURE_TYPE::SILVER, TREASURE_TYPE::GOLD,
                                TREASURE_TYPE::RAINBOW};
    const auto rank = std::ranges::find(Grades, grade);
    return rank == Grades.end() ? COLLECT_TYPE::NONE
                                : static_cast<COLLECT_TYPE>(static_cast<int>(copper) + (rank - Grades.begin()));
}
} // namespace reward_layer

bool RewardLayer::Exists()
{
    return BattleSubHudCollector::Instance() && CameraCtrl::Instance();
}

void RewardLayer::Show(bool show)
{
    if (const Ref<BattleSubHudCollector> collector = BattleSubHudCollector::Instance())
        collector->CollectorCamera->GetNode()->SetActive(show);
}

Vec3 RewardLayer::FromScreen(const Vec3& screenPoint)
{
    // Everything flies at one depth, so that a flight never leaves the layer's view.
    return BattleSubHudCollector::Instance()->CollectorCamera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 1});
}

Vec3 RewardLayer::FromArena(const Vec3& displayPosition)
{
    // Dividing by the size rate turns the battle camera's pixels into screen pixels: at a rate of
    // 0.5, pixel 300 becomes 600.
    return FromScreen(CameraCtrl::Instance()->WorldToScreenPointWithoutQuake(displayPosition) /
                      RenderTargetSystem::SizeRate());
}

Vec3 RewardLayer::HudPoint(float x, float y)
{
    // Both axes are measured in picture heights. On a 1920 by 1080 screen with a picture 1080
    // high, the portrait area is 607.5 wide and starts at 656.25, so x = 0.0625 lands at 656.25 +
    // 67.5 = 723.75.
    constexpr float PortraitAspect = 9.0f / 16;
    const auto height = static_cast<float>(CameraSystem::Instance()->CameraPixelHeight());
    const float left = (static_cast<float>(engine::Screen::Width) - PortraitAspect * height) / 2;
    const float bottom = (static_cast<float>(engine::Screen::Height) - height) / 2;
    return {left + x * height, bottom + y * height, 0};
}

Vec2 RewardLayer::GoldBagPoint()
{
    return BattleHudManager::Instance()->TopMenu->GetGoldbagIconPos();
}

void RewardLayer::ShakeGoldBag()
{
    if (const Ref<BattleHudManager> hud = BattleHudManager::Instance())
        hud->TopMenu->StartEarnGoldAnimation();
}

bool RewardLayer::Collect(Ref<engine::Node> object)
{
    // On false no request was made, and the object is still the caller's to deal with.
    return reward_layer::Collect(object, reward_layer::COLLECT_TYPE::NONE);
}

void RewardLayer::CollectChest(Ref<engine::Node> chest, TREASURE_TYPE grade)
{
    reward_layer::Collect(chest, reward_layer::Graded(reward_layer::COLLECT_TYPE::TREASURE_COPPER, grade));
}

void RewardLayer::CollectNote(Ref<engine::Node> note, TREASURE_TYPE grade)
{
    reward_layer::Collect(note, reward_layer::Graded(reward_layer::COLLECT_TYPE::SECRETNOTE_COPPER, grade));
}

bool RewardLayer::IsCollecting()
{
    return BattleSubHudCollector::Instance() && BattleSubHudCollector::Instance()->IsBusy();
}
