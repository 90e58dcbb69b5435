/*
 * Turns the single touch on the screen into a phase, a direction and a speed in inches. Move runs
 * the cycle: Begin stores the starting point, Follow updates it while the finger is down, and
 * Cancel goes back to waiting. Phase is reset on each Move, so a consumer has to read it before
 * the next one.
 */
#include "battle/character/PlayerInput.h"

#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Ray.h"
#include "ui/battle/BattleHudManager.h"
#include "ui/framework/rendering/RenderTargetSystem.h"

#include "ui/character/status/CharacterStatusMenu.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include <algorithm>

namespace player_input
{
/// Touches that rest above this share of the screen belong to the top menu.
constexpr float CancelBandStart = 0.95f;
} // namespace player_input

void PlayerInput::Init()
{
    TouchRno = TOUCH_RNO::WAIT_BEGIN;
    FlickTime = 0;
    FlickEnd = true;
}

void PlayerInput::Move()
{
    Phase = PHASE::NONE;
    if (IsMenuBusy() || engine::Input::TouchCount() == 0)
    {
        Cancel();
        return;
    }
    // With several fingers the stored touch is left as it was, and Phase reads NONE.
    if (engine::Input::TouchCount() > 1)
        return;

    const engine::Touch& touch = engine::Input::Touches().front();
    // A resting finger may begin as well as a new one, so a touch held while a menu was busy is
    // picked up afterwards.
    const bool isResting = touch.Phase == engine::TouchPhase::Began || touch.Phase == engine::TouchPhase::Stationary;
    if (TouchRno == TOUCH_RNO::MOVE)
        Follow(touch);
    else if (isResting)
        Begin(touch.Position);

    if (isResting && touch.Position.y > player_input::CancelBandStart * engine::Screen::Height)
        Cancel();
}

bool PlayerInput::IsMenuBusy()
{
    const Ref<BattleHudManager> battleHud = BattleHudManager::Instance();
    const Ref<CommonHudManager> common = CommonHudManager::Instance();
    const bool isDetailOpen = common && common->CharacterStatusMenu() && common->CharacterStatusMenu()->IsBusy();
    return isDetailOpen || (battleHud && battleHud->IsPauseMenuBusy());
}

void PlayerInput::Begin(Vec2 position)
{
    Phase = PHASE::BEGAN;
    TouchRno = TOUCH_RNO::MOVE;
    ScreenPositionOrg = ScreenPositionOld = ScreenPosition = position;
    InchPositionOrg = InchPositionOld = InchPosition = ScreenToInch(position);
    InputDir = Vec3::Zero;
    SpeedInInchPerFrame = 0;
    SpeedInInchPerFrameMax = 0;
    BeginningTime = engine::Time::Now();
    FlickTime = 0;
}

void PlayerInput::Follow(const engine::Touch& touch)
{
    InchPositionOld = InchPosition;
    ScreenPositionOld = ScreenPosition;
    ScreenPosition = touch.Position;
    InchPosition = ScreenToInch(touch.Position);

    InputDir = InchPosition - InchPositionOld;
    // The distance covered since the last call, not a rate per second. Moving 0.3 and 0.4 inches
    // gives speed 0.5 and, once normalized, direction (0.6, 0, 0.8).
    SpeedInInchPerFrame = engine::Time::Delta() > 0 ? InputDir.Length() : 0;
    SpeedInInchPerFrameMax = std::max(SpeedInInchPerFrameMax, SpeedInInchPerFrame);
    FlickTime = engine::Time::Now() - BeginningTime;
    if (SpeedInInchPerFrame > 0)
        InputDir = InputDir.Normalized();

    switch (touch.Phase)
    {
    case engine::TouchPhase::Ended:
        FlickEnd = true;
        TouchRno = TOUCH_RNO::WAIT_BEGIN;
        // Only the last step counts: a finger that drags, rests and then lifts without moving is a
        // tap.
        Phase = SpeedInInchPerFrame > 0 ? PHASE::FLICK : PHASE::TAP;
        break;
    case engine::TouchPhase::Stationary: Phase = PHASE::STATIONARY; break;
    case engine::TouchPhase::Moved: Phase = PHASE::MOVED; break;
    default: break;
    }
}

void PlayerInput::Cancel()
{
    TouchRno = TOUCH_RNO::WAIT_BEGIN;
    SpeedInInchPerFrame = 0;
    FlickEnd = true;
}

Vec3 PlayerInput::ScreenToInch(Vec2 screenPosition)
{
    return {screenPosition.x / engine::Screen::Dpi, 0, screenPosition.y / engine::Screen::Dpi};
}

Vec3 PlayerInput::ScreenToWorld(Vec2 screenPosition)
{
    const Ref<engine::Camera> camera = engine::Camera::Main();
    if (!camera)
        return Vec3::One;
    const engine::Ray ray = camera->ScreenPointToRay(screenPosition * RenderTargetSystem::SizeRate());
    // Solves for height 0: from a height of 10 with direction y -0.5, the distance is 20. A ray
    // parallel to the ground has no such point and gives its origin.
    return ray.PointAt(ray.Direction.y != 0 ? -ray.Origin.y / ray.Direction.y : 0);
}
