#pragma once

#include "battle/presentation/effect/VfxObject.h"
#include "core/Core.h"

#include <string>

/// A glowing orb that gathers speed on a curve into the HUD, rests there a moment and is gone.
class FlyingOrb : public engine::Component
{
protected:
    enum class RNO
    {
        INIT,
        CIRCLE,
        FLY,
        WAIT
    };

    struct Tuning
    {
        float VACUUM_SPEED;
        float ACCEL_RATE; ///< The share of the way after which it accelerates.
        float RestSeconds;
    };

    explicit FlyingOrb(const Tuning& tuning) : _Tuning(tuning) {}

    /// Shows the orb and sets it going; false when it has nowhere to start from.
    virtual bool Appear() = 0;
    virtual void Circle() {}
    /// The mana, or whatever the orb stands for, has reached the HUD.
    virtual void Arrive() {}

    void OnFrame() override;
    void OnDestroyed() override { vfx->Stop(); }
    void createVfx(const std::string& name, float scale, const Vec3& position);
    void setpos(const Vec3& position);
    /// Starts the flight to a point of the screen.
    void initpos(const Vec3& screenPoint);

    RNO Rno = RNO::INIT;

private:
    void Fly();
    void calcpos();

    const Tuning _Tuning;
    VfxHandle vfx;
    Vec3 _Position;
    Vec3 opos;
    Vec3 spos;
    Vec3 mpos;
    Vec3 destination;
    float t1 = 0;
    float t2 = 0;
    float vacuum_speed = 0;
    float accel_value = 0;
};
