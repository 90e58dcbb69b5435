#pragma once

#include "core/Core.h"
#include "core/Singleton.h"

#include <array>

/// The battle's global time rate: four lasting rates multiplied together, times the slowest slow motion.
class MasterDeltaTime : public Singleton<MasterDeltaTime>
{
public:
    enum class TYPE
    {
        GAME_SPEED,
        CUT_IN,
        SMASH,
        VFX_RELOAD,
        NUM,
    };

    void Init() override;
    void InitDeltaTime();
    void Move() override;
    void Final() override;

    /// Sets a lasting rate. With a duration (in frames) it returns to 1 by itself; a negative one keeps the timer.
    void SetDeltaTime(TYPE type, float dt, float duration = -1);
    float GetDeltaTime(TYPE type) const;
    void SetSlow(float dt, float duration);
    /// Ends every slow motion after the next step.
    /// Not called yet: an end of slow motion before its time would call this.
    void ClearSlow();
    float GetDeltaTimeRate() const { return _MasterDeltaTimeRate; }

private:
    struct TimedRate
    {
        float DeltaTimeRate = 1;
        float DeltaTimeTimer = -1; ///< Frames left; negative lasts until changed.
    };

    float StepLastingRates(float frames);
    float StepSlowMotions(float frames);

    std::array<TimedRate, static_cast<size_t>(TYPE::NUM)> Work;
    std::vector<TimedRate> SlowWork;
    float _MasterDeltaTimeRate = 1;
};
