/*
 * Plays the rank-up banner: words zoom in and glint, captions are written out, and everything
 * leaves again after a fixed time. BattleHudResultRankUpAnimation runs the timeline and, on
 * closing, tells its words to leave; each word starts itself on being enabled if _IsAutoStart is
 * set. A request made while the banner's node is inactive is remembered in _IsPlayAnimation and
 * carried out by OnEnabled.
 */
#include "ui/battle/result/BattleHudResultRankUpAnimation.h"

#include "engine/animation/Animator.h"
#include "engine/ui/Widgets.h"
#include "ui/battle/hud/HudSupport.h"
#include "ui/battle/result/ResultSupport.h"

REFLECT(BattleHudResultRankUpWordAnimation, engine::Component,
        FIELDS(_WaitTime, _IntroWordScale, _IntroAnimationTime, _WordHilightWaitTime, _StarHilightAnimationTime,
               _OutroWordScale, _OutroAnimationTime, _IsAutoStart),
        OPTIONAL_FIELDS(_FlareWord));
REFLECT(BattleHudResultRankUpAnimation, engine::Component,
        FIELDS(_TargetWordAnimation, _TargetTypefaceAnimation, _TargetTypefaceEquipmentAnimation, _RankUpAnimator));

namespace battle_hud_result_rank_up_animation
{
constexpr float FlareAlpha = 0.5f;
constexpr float OpeningTime = 0.45f;
constexpr float RankTime = 0.65f;
constexpr float EquipmentBoxTime = 0.75f;
constexpr float LingerTime = 0.4f;
} // namespace battle_hud_result_rank_up_animation

void BattleHudResultRankUpWordAnimation::CloseAnimation()
{
    if (!GetNode()->IsActive())
        return;
    // Ends the endless glint of _Appear, and has to come before the departure is started or it
    // would stop that too.
    StopAllTasks();
    hud::Show(_FlareWord, false);
    // A word still waiting for its entry has its image off, so it has nothing to zoom out and
    // simply stays hidden.
    if (_MyImage->IsEnabled())
        StartTask(_Depart());
}

void BattleHudResultRankUpWordAnimation::OnCreated()
{
    _DefaultScale = GetNode()->LocalScale();
    _MyImage = GetComponent<engine::Image>();
}

void BattleHudResultRankUpWordAnimation::OnEnabled()
{
    _MyImage->SetEnabled(false);
    hud::Show(_FlareWord, false);
    // An earlier departure leaves the node at _OutroWordScale.
    GetNode()->SetLocalScale(_DefaultScale);
    if (_IsAutoStart)
        StartTask(_Appear());
}

engine::Task BattleHudResultRankUpWordAnimation::_Zoom(Vec3 from, Vec3 to, float seconds)
{
    // The scales are captured by value, as _Zoom has returned long before the task is finished.
    return hud::Over(seconds, [this, from, to](float rate) { GetNode()->SetLocalScale(engine::Lerp(from, to, rate)); });
}

engine::Task BattleHudResultRankUpWordAnimation::_Appear()
{
    co_await engine::Seconds(_WaitTime);
    _MyImage->SetEnabled(true);
    co_await _Zoom(_IntroWordScale, _DefaultScale, _IntroAnimationTime);
    // Without the optional flare the task ends after the zoom; with it, the loop runs until the
    // tasks are stopped.
    while (_FlareWord)
    {
        co_await hud::Over(_StarHilightAnimationTime, [this](float rate) {
            // Rises and falls once per pass: 0.25 at a quarter of the time, the full 0.5 halfway,
            // 0.25 at three quarters and 0 at the end.
            const float alpha = battle_hud_result_rank_up_animation::FlareAlpha * engine::PingPong(2.0f * rate, 1.0f);
            _FlareWord->Color = engine::Color::White.WithAlpha(alpha);
            hud::Show(_FlareWord, rate < 1.0f);
        });
        co_await engine::Seconds(_WordHilightWaitTime);
    }
}

engine::Task BattleHudResultRankUpWordAnimation::_Depart()
{
    // The entry delay is used again, so words with different delays leave in the order in which
    // they came.
    co_await engine::Seconds(_WaitTime);
    co_await _Zoom(_DefaultScale, _OutroWordScale, _OutroAnimationTime);
    _MyImage->SetEnabled(false);
}

void BattleHudResultRankUpAnimation::PlayAnimation(bool isEquipmentBoxExpanded)
{
    // Both values are stored before the node is checked, since OnEnabled reads them to start a
    // postponed showing.
    _IsPlayAnimation = true;
    _IsEquipmentBoxExpanded = isEquipmentBoxExpanded;
    StopAllTasks();
    if (GetNode()->IsActive())
        StartTask(_Timeline());
}

void BattleHudResultRankUpAnimation::CloseAnimation()
{
    result::FinishLetters(_TargetTypefaceAnimation);
    _Close("CloseWindow");
}

void BattleHudResultRankUpAnimation::OnEnabled()
{
    // It may have been closed again before its canvas came up.
    if (_IsPlayAnimation)
        PlayAnimation(_IsEquipmentBoxExpanded);
    else
        CloseAnimationImmediately();
}

void BattleHudResultRankUpAnimation::_Close(std::string_view trigger)
{
    _IsPlayAnimation = false;
    StopAllTasks();
    for (const Ref<BattleHudResultRankUpWordAnimation>& word : _TargetWordAnimation)
        word->CloseAnimation();
    hud::FireOnly(_RankUpAnimator, trigger, {"StartRankUpAnimation", "CloseWindow"});
}

engine::Task BattleHudResultRankUpAnimation::_Timeline()
{
    using namespace battle_hud_result_rank_up_animation;
    // Both lists are cleared even if the equipment box stays shut, so no text from an earlier
    // showing remains.
    for (const auto* captions : {&_TargetTypefaceAnimation, &_TargetTypefaceEquipmentAnimation})
    {
        for (const Ref<engine::TextAnimation>& caption : *captions)
            caption->Progress = 0.0f;
    }
    _RankUpAnimator->SetTrigger("StartRankUpAnimation");
    co_await engine::Seconds(OpeningTime);
    _TargetTypefaceAnimation.at(0)->Play();
    co_await engine::Seconds(RankTime);
    if (_IsEquipmentBoxExpanded)
        _TargetTypefaceEquipmentAnimation.at(0)->Play();
    // The banner closes after 0.45 + 0.65 + 0.75 = 1.85 seconds with the equipment box, and after
    // 1.5 without it.
    co_await engine::Seconds(_IsEquipmentBoxExpanded ? EquipmentBoxTime : LingerTime);
    // Closing stops this component's tasks, this one among them, so it has to remain the last
    // step.
    CloseAnimation();
}
