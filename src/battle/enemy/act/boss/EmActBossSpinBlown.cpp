/*
 * Adds a timed turn to the flinch, at a rate worked out once in Init.
 */
#include "battle/enemy/act/boss/BossActShrink.h"
#include "battle/framework/UnitBase.h"

/// A flinch that spins the boss round once and a bit.
class EmActBossSpinBlown : public BossActShrink
{
public:
    void Init() override
    {
        BossActShrink::Init();
        Timer = 0;
        // The angle is between the facing and the boss's position seen from the origin. At 90
        // degrees the turn is 450, or 11.25 a frame over 40 frames; it ranges from 9 to 13.5.
        SpinAngle = (engine::Angle(Unit->Rotation * Vec3::Forward, Unit->Position) + 360) / SpinTime;
    }

    void Move() override
    {
        BossActShrink::Move();
        if (Timer >= SpinTime)
            return;
        Timer += DeltaTime60;
        Unit->Rotation *= Quat::Euler(0, SpinAngle * DeltaTime60, RollPerStep);
    }

private:
    static constexpr float SpinTime = 40;
    static constexpr float RollPerStep = 9;

    float SpinAngle = 0;
    float Timer = 0;
};

REFLECT(EmActBossSpinBlown, BossActShrink);
