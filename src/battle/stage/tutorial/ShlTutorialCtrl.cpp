/*
 * Hides a HUD panel for as long as the shell lives and offers static helpers to find an enemy by
 * its placement number, judge a flick and point a guide arrow. The helpers hold no state of their
 * own: they read the running battle, write an accepted flick into the active player and leave the
 * arrow to the HUD.
 */
#include "battle/stage/tutorial/ShlTutorialCtrl.h"

#include "battle/character/PlayerBase.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/UnitUtil.h"
#include "battle/framework/records/UnitParam.h"
#include "engine/render/Camera.h"
#include "ui/battle/BattleHudManager.h"

#include <algorithm>

REFLECT(ShlTutorialCtrl, ShlBase);

void ShlTutorialCtrl::Init()
{
    ShlBase::Init();
    BattleHudManager::Instance()->CallTutorialHidePanel();
}

void ShlTutorialCtrl::Final()
{
    ShlBase::Final();
    if (const Ref<BattleHudManager> hud = BattleHudManager::Instance())
        hud->CancelTutorialHidePanel();
}

// Returns the first match in the list's order, or null when no enemy has that number.
Ref<UnitBase> ShlTutorialCtrl::FindEnemy(int positionId)
{
    const UnitList& enemies = GameMain::Instance()->Enemies();
    const auto found =
        std::ranges::find(enemies, positionId, [](Ref<UnitBase> enemy) { return enemy->UnitParam->PositionId; });
    return found == enemies.end() ? nullptr : *found;
}

bool ShlTutorialCtrl::CheckFlick(const Vec3& target, const Vec3& direction)
{
    PlayerBase& player = *GameMain::Instance()->ActivePlayer();
    const Vec3 aim = (target - player.Position).Normalized();
    // A flick less than 90 degrees off the aim passes. For an aim of (1, 0, 0), the direction
    // (0.1, 0, 0.9) gives 0.1 and is accepted, while (0, 0, 1) gives 0 and leaves the player
    // unchanged.
    if (engine::Dot(aim, direction) <= 0)
        return false;
    player.FlickDir = aim;
    player.FlickLevel = 1;
    return true;
}

void ShlTutorialCtrl::DrawArrow(const Vec3& from, const Vec3& to)
{
    const auto onViewport = [](const Vec3& place) {
        const Vec3 point = engine::Camera::Main()->WorldToViewportPoint(UnitUtil::ToDispPosition(place));
        return Vec2{point.x, point.y};
    };
    DrawArrow2D(onViewport(from), onViewport(to));
}

void ShlTutorialCtrl::DrawArrow2D(Vec2 from, Vec2 to)
{
    // The arrow leaves a little room in front of the one who flicks. When the target stands closer than that room,
    // the arrow starts halfway instead: starting past the target would turn it round, away from the target.
    constexpr float GapBeforeArrow = 0.1f;
    const Vec2 way = to - from;
    // At a distance of 0.5 the gap is 0.1; at 0.12 it is 0.06.
    const float gap = std::min(GapBeforeArrow, way.Length() / 2);
    BattleHudManager::Instance()->CallTutorialArrow(from + way.Normalized() * gap, to);
}

void ShlTutorialCtrl::StopArrow()
{
    BattleHudManager::Instance()->CancelTutorialArrow();
}
