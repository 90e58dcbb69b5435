/*
 * Drives the event readouts of the battle HUD: living-member icons, bonus orders and their
 * fanfare, knock-out logos and a multi-bar gauge. Callers push state in through the setters, while
 * the two bonus order widgets also advance themselves in OnFrame. Ranking orders take their texts
 * from RankingManager and rotate through _ShowOrder until none is left open. The icons read
 * GameMain's member lists whenever UpdateIcons is called, so they change no sooner than that.
 */
#include "ui/battle/hud/widgets/BattleHudEventWidgets.h"

#include "battle/character/PlayerBase.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/RaidBonusOrderHelper.h"
#include "battle/framework/RankingManager.h"
#include "engine/animation/Animator.h"
#include "engine/math/Scalar.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "ui/battle/BattleHudManager.h"
#include "ui/battle/hud/HudSupport.h"

#include <algorithm>

REFLECT(BattleHudPvPTrendGauge, engine::Component, FIELDS(PlNameText, NpcNameText, PlayerTrendIcons, NpcTrendIcons));
REFLECT(BattleHudBonusOrder, engine::Component,
        FIELDS(BonusOrderText, AchievedAnimator, AchievedImage, AchievedImageList));
REFLECT(BattleHudBonusOrderAchieve, engine::Component, FIELDS(BonusOrderAchieveDemoAnimation));
REFLECT(BattleHudArenaFlyingLogo, engine::Component, FIELDS(Ko, KoComp, TimeUp));
REFLECT(BattleHudOptionalGauge, engine::Component, FIELDS(Gauges, _GaugeMaxWidth));

namespace battle_hud_event_widgets
{
constexpr float OrderShowTime = 1.5f;
/// How long the order takes to fade out of the turn's total's way, or back.
constexpr float AsideFadeTime = 0.12f;

// Lights as many icons from the front as members live, whichever of them fell: with members 1 and
// 3 of three alive, icons 0 and 1 are active. Empty slots in the side count as fallen.
void ShowLiving(const std::vector<Ref<engine::Animator>>& icons, const std::vector<Ref<PlayerBase>>& side)
{
    const auto living =
        std::ranges::count_if(side, [](const Ref<PlayerBase>& member) { return member && !member->IsDead; });
    for (int i = 0; i < std::ssize(icons); ++i)
        icons[i]->SetBool("Active", i < living);
}
} // namespace battle_hud_event_widgets

void BattleHudPvPTrendGauge::SetPlayerName(const std::string& player, const std::string& opponent)
{
    PlNameText->SetText(player);
    NpcNameText->SetText(opponent);
}

void BattleHudPvPTrendGauge::UpdateIcons()
{
    battle_hud_event_widgets::ShowLiving(PlayerTrendIcons, GameMain::Instance()->Players);
    battle_hud_event_widgets::ShowLiving(NpcTrendIcons, GameMain::Instance()->Npcs);
}

void BattleHudBonusOrder::SetBonusOrder(int type, int value)
{
    Call();
    BonusOrderText->SetText(RaidBonusOrderHelper::GetBonusOrderText(static_cast<RAID_BONUS_ORDER_TYPE>(type), value));
}

void BattleHudBonusOrder::SetBonusOrderRanking()
{
    Call();
    isRankingUpdate = true;
    bonusOrderTextList = RankingManager::Instance()->GetNotAchievedOrderStrings();
    // Keeps the current position in the rotation when the list is refreshed; _ShowOrder goes back
    // to the first if the list has become too short for it.
    _ShowOrder(viewIndex);
}

void BattleHudBonusOrder::AchievedBonusOrder()
{
    hud::Replay(AchievedAnimator);
    AchievedImage->SetEnabled(true);
}

void BattleHudBonusOrder::AchievedBonusOrderRanking()
{
    bonusOrderTextList = RankingManager::Instance()->GetNotAchievedOrderStrings();
    _ShowOrder(0);
    // With three orders and two still open, one is achieved and image 0 shows. A count without an
    // image leaves the images as they are.
    const auto achieved = std::ssize(RankingManager::Instance()->bonusOrders) - std::ssize(bonusOrderTextList);
    if (achieved < 1 || achieved > std::ssize(AchievedImageList))
        return;
    for (int i = 0; i < std::ssize(AchievedImageList); ++i)
        hud::Show(AchievedImageList[i], i == achieved - 1);
}

void BattleHudBonusOrder::OnFrame()
{
    // Runs ahead of the ranking check so that a single raid order fades too.
    _StepAsideFromTotal();
    if (!isRankingUpdate)
        return;
    if (bonusOrderTextList.empty())
    {
        BonusOrderText->SetText("全ボーナスオーダー達成！");
        hud::Replay(AchievedAnimator);
        // Ends the rotation, or the closing text and animation would start again every frame.
        isRankingUpdate = false;
        return;
    }
    timer += engine::Time::Delta();
    if (timer <= battle_hud_event_widgets::OrderShowTime)
        return;
    timer = 0.0f;
    _ShowOrder(viewIndex + 1);
}

void BattleHudBonusOrder::_StepAsideFromTotal()
{
    // The total comes in over the right of the order's row; half an order under it would read as another order.
    const Ref<engine::CanvasGroup> group = GetNode()->GetComponent<engine::CanvasGroup>();
    const Ref<BattleHudManager> hud = BattleHudManager::Instance();
    if (!group || !hud)
        return;
    const float wanted = hud->IsTotalDamageVisible() ? 0.0f : 1.0f;
    // Alpha changes at a constant rate: a frame of 0.03 s moves it by 0.25, so a full fade takes
    // four such frames. The node stays active, and the order can fade back in.
    group->Alpha =
        engine::MoveTowards(group->Alpha, wanted, engine::Time::Delta() / battle_hud_event_widgets::AsideFadeTime);
}

void BattleHudBonusOrder::_ShowOrder(size_t index)
{
    // An index past the end wraps to the first order. For an empty list it becomes 0 and the text
    // is left alone.
    viewIndex = index < bonusOrderTextList.size() ? index : 0;
    if (!bonusOrderTextList.empty())
        BonusOrderText->SetText(bonusOrderTextList[viewIndex]);
}

void BattleHudBonusOrderAchieve::OnFrame()
{
    // A normalized time of 1 means the animation has played through once.
    if (isAnimation && BonusOrderAchieveDemoAnimation->CurrentState().NormalizedTime >= 1.0f)
        _Show(false);
}

void BattleHudBonusOrderAchieve::_Show(bool isShown)
{
    isAnimation = isShown;
    GetNode()->SetActive(isShown);
    hud::Show(BonusOrderAchieveDemoAnimation, isShown);
}

void BattleHudArenaFlyingLogo::CallKO()
{
    Ko->SetActive(true);
    KoComp->SetEnabled(true);
    if (const Ref<engine::TextAnimation> entrance = KoComp->GetComponent<engine::TextAnimation>())
        hud::Replay(entrance);
    ++callCount;
    hud::Play("system_pvp_ko_01");
}

void BattleHudArenaFlyingLogo::ClearKO()
{
    if (--callCount <= 0)
        KoComp->SetEnabled(false);
}

void BattleHudOptionalGauge::SetOptionalGauge(int pointsPerBar, int points)
{
    // At least 1, since UpdateOptionalGauge divides by it.
    GaugeMaxPoint = std::max(pointsPerBar, 1);
    GetNode()->SetActive(true);
    UpdateOptionalGauge(points);
}

void BattleHudOptionalGauge::UpdateOptionalGauge(int points)
{
    for (const Ref<engine::UiRect>& bar : Gauges)
    {
        // Bars fill in list order: 250 points at 100 per bar give widths of 1, 1 and 0.5 of the
        // maximum. Later bars see a negative remainder, which the clamp turns into an empty bar.
        bar->SizeDelta.x =
            _GaugeMaxWidth * engine::Clamp01(static_cast<float>(points) / static_cast<float>(GaugeMaxPoint));
        points -= GaugeMaxPoint;
    }
}
