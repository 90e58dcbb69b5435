#pragma once

#include "core/Core.h"

#include <array>
#include <vector>

/// One factor of a unit's time rate, with the time it has left.
struct DeltaTimeWork
{
    float DeltaTimeRate = 1;
    float DeltaTimeTimer = -1;          ///< Frames left; negative means no timer.
    bool IgnoreMasterDeltaTime = false; ///< The timer counts raw frames, whatever the battle's slow motion.
};

/// A unit's own clock: the battle's frame time scaled by hit stop, slow-downs and timed speed changes.
class DeltaTimeCtrl : public engine::Component
{
public:
    enum TYPE : int
    {
        HIT_STOP_INDIVIDUAL,
        HIT_SLOW_INDIVIDUAL,
        ANGER,
        DAMAGE_REACTION,
        NUM,
    };

    void Init();
    /// Not called yet: a unit whose end drops its timed speed changes would call this.
    void Final();
    /// The once-per-frame step; it runs before anything of the unit reads its frame time.
    void UpdateDeltatTime();

    /// Sets a slot's rate. A negative duration keeps the slot's timer as it is.
    void SetDeltaTimeRate(TYPE type, float rate, float duration = -1, bool ignoreMasterDeltaTime = false);
    /// Adds a timed speed change; simultaneous changes multiply.
    void SetSpeed(float rate, float duration, bool ignoreMasterDeltaTime = false);

    float GetDeltaTimeRate(TYPE type) const { return Work.at(type).DeltaTimeRate; }
    float GetDeltaTimeRate() const { return DeltaTimeRate; }
    float GetDeltaTimeRate_GameDT2EngineDT() const { return DeltaTimeRate_GameDT2EngineDT; }
    float GetDeltaTimeSec() const { return DeltaTimeSec; }
    float GetDeltaTime60() const { return DeltaTime60; }

    std::array<DeltaTimeWork, NUM> Work;
    std::vector<DeltaTimeWork> SpeedWork;
    float DeltaTimeRate = 0;
    float DeltaTimeSec = 0;
    float DeltaTime60 = 0;
    float DeltaTimeRate_GameDT2EngineDT = 0; ///< Converts the engine's frame time into the unit's.
};
