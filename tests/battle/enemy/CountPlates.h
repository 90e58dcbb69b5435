/*
 * Measures how much of a unit's drawn box lies under a turn count: both boxes are brought into
 * screen coordinates, then the area they share is divided by the unit's own.
 */
#pragma once

#include "battle/framework/UnitBase.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "ui/battle/BattleHudCharacterContext.h"
#include "ui/battle/BattleHudManager.h"
#include "ui/battle/hud/HudSupport.h"
#include "ui/battle/hud/widgets/BattleHudHoverPlate.h"

#include <algorithm>

namespace support
{
/// The share of what a unit draws on the screen that a turn count hides: that of the count nearest to the point over
/// the unit where its own stands.
inline float ShareHiddenByItsCount(const Ref<UnitBase>& unit)
{
    const BattleHudCharacterContext& context = *unit->BattleHudCharacterContext;
    const Ref<engine::UiRect> panel = BattleHudManager::Instance()->HoverPlate->HoverPlatePanelRect;
    // The panel's minimum corner; the projected results below are relative to it, so adding it
    // makes them comparable with the plates' screen centers.
    const Vec2 origin = panel->ScreenCenter() - panel->Size() * 0.5f;
    const std::optional<Vec4> drawn = hud::DrawnBox(context.Shapes, panel->Size());
    const std::optional<Vec2> own = hud::Project(context.Position + Vec3::Up * context.Height, panel->Size());
    // A unit without a projection counts as wholly hidden, so a check for a small share fails
    // instead of passing.
    if (!drawn || !own)
        return 1;
    const Vec4 body{drawn->x + origin.x, drawn->y + origin.y, drawn->z + origin.x, drawn->w + origin.y};
    std::optional<Vec4> count;
    float best = 1e9f;
    for (const Ref<BattleHudCharacterHoverPlate>& plate :
         engine::Scenes::FindComponents<BattleHudCharacterHoverPlate>())
    {
        // Plates showing no count are skipped, or an unseen one could win as nearest.
        if (!plate->TurnCountFrame || !plate->TurnCountFrame->IsActive() || plate->TurnCount->GetText().empty())
            continue;
        const Ref<engine::UiRect> backing = plate->TurnCountBacking->GetRect();
        const Vec2 center = backing->ScreenCenter();
        if (const float off = (center - (origin + *own)).Length(); off < best)
        {
            const Vec2 half = backing->Size() * 0.5f;
            best = off;
            count = Vec4{center.x - half.x, center.y - half.y, center.x + half.x, center.y + half.y};
        }
    }
    if (!count)
        return 0;
    // Each side is clamped before multiplying, since two negative gaps would give a positive area.
    // Sides overlapping by 20 and 50 share 1000; over a 100 by 200 body that is 0.05.
    const float shared = std::max(0.0f, std::min(count->z, body.z) - std::max(count->x, body.x)) *
                         std::max(0.0f, std::min(count->w, body.w) - std::max(count->y, body.y));
    // The floor of 1 avoids dividing by zero for an empty box.
    return shared / std::max(1.0f, (body.z - body.x) * (body.w - body.y));
}
} // namespace support
