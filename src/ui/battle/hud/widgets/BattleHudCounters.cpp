/*
 * Shows battle numbers as text: a shared counter that redraws and animates only when its value
 * changes, and a timeline entry that is rewritten at every call.
 */
#include "ui/battle/hud/widgets/BattleHudCounters.h"

#include "engine/ui/Widgets.h"
#include "ui/battle/hud/HudSupport.h"

REFLECT(BattleHudCounter, engine::Component, FIELDS(CountText), OPTIONAL_FIELDS(AddPointAnimator));
REFLECT(BattleHudQuestClearCount, BattleHudCounter);
REFLECT(BattleHudRaidPoint, BattleHudCounter);
REFLECT(BattleHudBossTotalDamage, BattleHudCounter);
REFLECT(BattleHudArenaDamageBonus, BattleHudCounter);
REFLECT(BattleHudArenaRemainingTurn, BattleHudCounter);
REFLECT(BattleHudGolemFinalModeCount, BattleHudCounter);
REFLECT(BattleHudTimelineIcon, engine::Component, FIELDS(Icon, TurnCount));

void BattleHudCounter::Call()
{
    GetNode()->SetActive(true);
    // Reset along with the text, so that SetCount compares with what is shown.
    _Count = 0;
    CountText->SetText("0");
}

void BattleHudCounter::SetCount(int count)
{
    // Stores the new count and compares the old one: a second 5 in a row stops here, without
    // replaying the animation.
    if (std::exchange(_Count, count) == count)
        return;
    CountText->SetText(std::to_string(count) + _Suffix);
    if (AddPointAnimator)
        hud::Replay(AddPointAnimator);
}

void BattleHudTimelineIcon::SetIcon(Shared<engine::Sprite> sprite)
{
    Icon->Sprite = std::move(sprite);
}

void BattleHudTimelineIcon::SetTurnCount(int count)
{
    // Only -1 blanks the text; 4 reads "5".
    TurnCount->SetText(count == -1 ? "" : std::to_string(count + 1));
}
