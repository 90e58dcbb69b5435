#pragma once

#include "battle/shell/framework/ShlActBase.h"
#include "battle/shell/framework/ShlBase.h"

/// A pillar of fire that tells its caster's act whom it has touched.
class ShlFireStorm : public ShlBase
{
public:
    void Init() override;
    void Move() override;
    bool OnAttack(HitInfo& mine, HitInfo& other) override;

    float Radius = 0; ///< Of the ring on which it circles.
    UnitList HitList; ///< Each character once.
    int AddNum = 0;   ///< The characters that joined HitList in this frame.
};

/// Circles the caster's place `float2` times a second, on a ring that widens by `float1` a frame from `float3` to
/// `float0`. With the caster's legendary passive it throws what it strikes towards the caster.
class ShlActFireStorm : public ShlActBase
{
public:
    enum class RNO
    {
        INIT,
        MOVE,
        STOP,
    };

    void Init() override;
    void Move() override;
    bool OnAttack(HitInfo& mine, HitInfo& other) override;

    RNO Rno = RNO::INIT;
    float r = 0;
    float ofs = 0; ///< The pillar's start angle, in radians.
    bool legendary = false;
    float timer = 0;
    float R0 = 0;
    float Radius = 0;
    float ExpandVelocity = 0;
    float AngularVelocity = 0; ///< Turns a second.
    Vec3 StartPos;             ///< Where the storm was cast: its centre once its caster is gone.

private:
    static constexpr float Lifetime = 200;
    static constexpr float WideRing = 1.3f;

    void SetStartAngle();
};
