#pragma once

#include "battle/enemy/boss/BossAct.h"
#include "battle/enemy/boss/em046/Em046.h"

using Em046Act = BossAct<Em046>;

/// The dash: at the target unit until close and facing it, or to `TargetPos` until close at any facing; it gives up
/// after a while.
class Em046ActDashLoop : public Em046Act
{
public:
    static constexpr float StopDistance = 1.8f;
    static constexpr float StopAngle = 30;
    static constexpr float DashTimeout = 5.0f;
    static constexpr float StopDistanceForTargetPos = 0.5f;
    static constexpr float StopAngleForTargetPos = 360;

    /// Whether the crab stands far enough from what its dash aims at to need the dash.
    static bool CheckNeedToDash(Em046& boss);

    float speed = 0;
    float stop_distance = 0;
    float stop_angle = 0;

private:
    void Init() override;
    void Advance() override;
    Vec3 AimPoint() const;
};
