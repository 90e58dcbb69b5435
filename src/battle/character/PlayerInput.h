#pragma once

#include "core/Core.h"
#include "core/Singleton.h"

namespace engine
{
struct Touch;
}

/// Follows the one finger on the screen and measures it in inches, the raw material of a flick.
class PlayerInput : public Singleton<PlayerInput>
{
public:
    enum class PHASE
    {
        BEGAN,
        MOVED,
        STATIONARY,
        FLICK,
        TAP,
        CANCELED,
        NONE,
    };

    enum class TOUCH_RNO
    {
        WAIT_BEGIN,
        MOVE,
    };

    void Init() override;
    void Move() override;

    /// Whether a menu that covers the battle has the finger.
    static bool IsMenuBusy();
    /// Screen pixels to inches on the arena plane: screen right is +X, screen up is +Z.
    static Vec3 ScreenToInch(Vec2 screenPosition);
    /// The point of the ground plane under a screen position.
    static Vec3 ScreenToWorld(Vec2 screenPosition);

    PHASE Phase = PHASE::NONE;
    TOUCH_RNO TouchRno = TOUCH_RNO::WAIT_BEGIN;
    Vec2 ScreenPosition;
    Vec2 ScreenPositionOld;
    Vec2 ScreenPositionOrg;
    Vec3 InchPosition;
    Vec3 InchPositionOld;
    Vec3 InchPositionOrg;
    float SpeedInInchPerFrame = 0;
    float SpeedInInchPerFrameMax = 0;
    Vec3 InputDir;
    float BeginningTime = 0;
    float FlickTime = 0;
    bool FlickEnd = false; ///< No touch is being held for a consumer.

private:
    void Begin(Vec2 position);
    void Follow(const engine::Touch& touch);
    void Cancel();
};
