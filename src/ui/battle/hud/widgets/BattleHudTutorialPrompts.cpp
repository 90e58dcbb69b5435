/*
 * Drives three tutorial aids: panels that cover the HUD, a finger that demonstrates a flick or a
 * tap, and a ball of light that flies into a skill's button. The finger's two modes share _Point,
 * and whether ArrowGroup is active tells OnFrame which mode is on. The ball's sequence is one task
 * that holds input from its first step to its last. Being disabled releases the input as well, so
 * an interrupted sequence does not leave the player locked. ResetTutorial has to be called before
 * the sequence can play again.
 */
#include "ui/battle/hud/widgets/BattleHudTutorialPrompts.h"

#include "app/overlay/AllButtonMasking.h"
#include "battle/character/PlayerBase.h"
#include "battle/framework/GameMain.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Ui.h"
#include "ui/battle/BattleHudManager.h"
#include "ui/battle/hud/HudSupport.h"
#include "ui/framework/overlays/CommonHudManager.h"

#include <algorithm>
#include <cmath>

REFLECT(BattleHudTutorialHidePannel, engine::Component, FIELDS(Panels));
REFLECT(BattleHudTutorialAnimation, engine::Component,
        FIELDS(ArrowGroup, ArrowScrollSpeed, Finger, TargetSkillIcon, Img));
REFLECT(BattleHudTutorialWayToUseMagic, engine::Component, FIELDS(_CanUseMagicAnimation, _ParticleLightBall));

namespace battle_hud_tutorial_prompts
{
// The ball of light: its scales, and the seconds of each step.
constexpr float BornScale = 0.8f;
constexpr float GrownScale = 1.4f;
constexpr float SwollenScale = 2.0f;
constexpr float SpentScale = 0.01f;
constexpr float BannerTime = 0.166f;
constexpr float GrowTime = 0.24f;
constexpr float HoverTime = 0.7f;
constexpr float SwellTime = 0.2f;
constexpr float FlightTime = 0.4f;
constexpr float ArrivalTime = 0.267f;
constexpr float GlowTime = 0.633f;
constexpr float AfterglowTime = 0.4f;
constexpr float BannerOutTime = 0.3f;
// The arrow starts this far past the finger, runs at most this far, and reaches at most this far beyond its end
// point, so that a short flick's arrow stops at its target instead of running over the party at the top.
constexpr float ArrowFoot = 50.0f;
constexpr float LongestArrow = 384.0f;
constexpr float ShortestArrow = 192.0f;
constexpr float ArrowOvershoot = 160.0f;

Vec2 ToCanvas(Vec2 share)
{
    return {share.x * engine::Ui::Width, share.y * engine::Ui::Height};
}

// Empty while there is no CommonHudManager, so callers check the result before using it.
Ref<AllButtonMasking> Masking()
{
    return CommonHudManager::Instance() ? CommonHudManager::Instance()->AllButtonMasking() : nullptr;
}
} // namespace battle_hud_tutorial_prompts

void BattleHudTutorialHidePannel::_Show(bool isShown)
{
    for (const Ref<engine::Node>& panel : Panels)
        panel->SetActive(isShown);
}

void BattleHudTutorialAnimation::CallScrollArrowAnimation(Vec2 start, Vec2 end)
{
    using namespace battle_hud_tutorial_prompts;
    // The shares are turned into canvas units before measuring, since a share of the width and the
    // same share of the height differ in length and would bend the angle.
    const Vec2 direction = ToCanvas(end - start);
    // A flick of 200 units gives an arrow of 200 + 160 - 50 = 310; one of 400 would give 510 and
    // is held to 384, and one of 50 is raised to 192.
    Img->GetRect()->SetHeight(std::clamp(direction.Length() + ArrowOvershoot - ArrowFoot, ShortestArrow, LongestArrow));
    // The arrow's rest pose belongs to a flick along positive y, angle 0; a flick along positive x
    // gives -90 degrees.
    _Point(ToCanvas(start), -std::atan2(direction.x, direction.y) * engine::RadToDeg, true);
}

void BattleHudTutorialAnimation::CallTapAndSkillActiveAnimation()
{
    _Point(TargetSkillIcon->ScreenCenter(), 0.0f, false);
}

void BattleHudTutorialAnimation::Cancel()
{
    hud::Show(Finger, false);
}

void BattleHudTutorialAnimation::OnFrame()
{
    // The offset wraps after a whole tile, so it stays between 0 and -1 for a positive speed
    // however long the game runs: at 10.25 seconds and speed 2 it is -0.5.
    Img->TileOffset = {0.0f, -std::fmod(engine::Time::Now() * ArrowScrollSpeed, 1.0f)};
    // The button may still be sliding into its place.
    if (!ArrowGroup->IsActiveSelf())
        Finger->GetComponent<engine::UiRect>()->SetScreenPosition(TargetSkillIcon->ScreenCenter());
}

void BattleHudTutorialAnimation::_Point(Vec2 position, float angle, bool isFlick)
{
    Finger->GetComponent<engine::UiRect>()->SetScreenPosition(position);
    Finger->GetNode()->SetLocalEulerAngles({0.0f, 0.0f, angle});
    ArrowGroup->SetActive(isFlick);
    hud::Show(Finger, true);
    Finger->SetTrigger(isFlick ? "OnFlickFinger" : "OnTapAnimation");
}

void BattleHudTutorialWayToUseMagic::StartTutorial(Ref<engine::UiRect> targetSkillIcon, const std::string& skillName)
{
    // The order matters: the single showing is used up by the call itself, even if the node is
    // inactive. The check of _IsHoldingInput keeps a reset during a running sequence from starting
    // a second one, which would request the mask twice while _ReleaseInput ends it once.
    if (std::exchange(_IsPossibleToPlay, false) && GetNode()->IsActive() && !_IsHoldingInput)
        StartTask(_Play(targetSkillIcon, skillName));
}

void BattleHudTutorialWayToUseMagic::OnCreated()
{
    hud::Show(_CanUseMagicAnimation, false);
    hud::Show(_ParticleLightBall, false);
    // Taken before any tween touches the ball, because each later scale is a multiple of this one.
    _LightBallDefaultScale = _ParticleLightBall->GetNode()->LocalScale();
}

// The name is taken by value because the task outlives the call that started it; a reference could
// dangle after the first wait. The waits add up to about 2.9 seconds.
engine::Task BattleHudTutorialWayToUseMagic::_Play(Ref<engine::UiRect> targetSkillIcon, std::string skillName)
{
    using namespace battle_hud_tutorial_prompts;
    using engine::Ease, engine::Seconds;
    _HoldInput();
    const Vec2 start = GetRect()->ScreenPosition();
    _ParticleLightBall->SetScreenPosition(start);
    hud::Show(_CanUseMagicAnimation, true);
    co_await Seconds(BannerTime);

    hud::Show(_ParticleLightBall, true);
    _ScaleBall(BornScale, GrownScale, GrowTime, Ease::OutBack);
    co_await Seconds(GrowTime + HoverTime);
    _ScaleBall(GrownScale, SwollenScale, SwellTime, Ease::OutQuad);
    co_await Seconds(SwellTime);
    _ScaleBall(SwollenScale, SpentScale, FlightTime, Ease::InOutQuad);
    // The target is read once as the flight begins, so a button that moves during the flight is
    // not followed.
    engine::Tween::Value(GetNode(), start, targetSkillIcon->ScreenCenter(), {FlightTime, Ease::InOutQuad},
                         [this](Vec2 position) { _ParticleLightBall->SetScreenPosition(position); });
    // Shorter than FlightTime on purpose of the overlap: the button updates 0.133 seconds before
    // the ball's flight ends.
    co_await Seconds(ArrivalTime);

    BattleHudManager::Instance()->CallSkillMenuUpdateButton(true);
    BattleHudManager::Instance()->CallSkillMenuOpenSlillName(skillName, true);
    co_await Seconds(GlowTime);
    hud::Show(_ParticleLightBall, false);
    co_await Seconds(AfterglowTime);
    _CanUseMagicAnimation->SetTrigger("EndAnimation");
    co_await Seconds(BannerOutTime);

    BattleHudManager::Instance()->CallSkillMenuCloseSkillName();
    hud::Show(_CanUseMagicAnimation, false);
    _ReleaseInput();
}

void BattleHudTutorialWayToUseMagic::_ScaleBall(float from, float to, float seconds, engine::Ease ease)
{
    const Ref<engine::Node> ball = _ParticleLightBall->GetNode();
    // The starting scale is set outright, so each step begins at its own value whatever the
    // previous tween left behind.
    ball->SetLocalScale(_LightBallDefaultScale * from);
    engine::Tween::ScaleTo(ball, _LightBallDefaultScale * to, {seconds, ease});
}

void BattleHudTutorialWayToUseMagic::_HoldInput()
{
    _IsHoldingInput = true;
    if (const Ref<AllButtonMasking> masking = battle_hud_tutorial_prompts::Masking())
        masking->RequestStart();
    // The player is remembered so that the flag is later cleared on the same one, even if the
    // active player has changed by then.
    _HeldPlayer = GameMain::Instance() ? GameMain::Instance()->ActivePlayer() : nullptr;
    if (_HeldPlayer)
        _HeldPlayer->PlayerFlag |= PlayerBase::NO_INPUT;
}

void BattleHudTutorialWayToUseMagic::_ReleaseInput()
{
    // Reached both at the end of the sequence and on being disabled; whichever comes second does
    // nothing, so each request to the mask is ended once.
    if (!std::exchange(_IsHoldingInput, false))
        return;
    if (const Ref<AllButtonMasking> masking = battle_hud_tutorial_prompts::Masking())
        masking->RequestEnd();
    if (_HeldPlayer)
        _HeldPlayer->PlayerFlag &= ~PlayerBase::NO_INPUT;
}
