#pragma once

#include "core/Core.h"
#include "core/math/MathExt.h"

/// A running screen quake: a fading sine wave on the camera's position or on its zoom.
class QuakeWork
{
public:
    using EASE_TYPE = SorvaneLibrary::MathExt::EASE_TYPE;

    enum class TYPE
    {
        QUAKE,
        LONGITUDE, ///< On the zoom.
    };

    /// The clock that the length runs on; the wave itself always runs in real time.
    enum class QUKAE_DELTA_TYPE
    {
        REALTIME,
        DELTA_TIME,
    };

    /// Within a channel only the strongest quake of each type runs, except on ADDER, where they stack.
    enum class QUAKE_CHANNEL
    {
        DEFAULT,
        ADDER,
        SKILL,
        ENEMY,
        HIT,
    };

    /// One step; `battleSeconds` is the battle's time step. Clears IsBusy when the quake is over.
    void Move(float battleSeconds);
    bool IsStrongerThan(const QuakeWork& other) const;

    TYPE Type = TYPE::QUAKE;
    QUKAE_DELTA_TYPE DeltaType = QUKAE_DELTA_TYPE::REALTIME;
    QUAKE_CHANNEL channel = QUAKE_CHANNEL::DEFAULT;
    bool IsBusy = true;
    float Frequency = 0;
    float Length = 0; ///< In seconds, like Timer, which counts down from it.
    float Timer = 0;
    float Phase = 0;

    // The amplitude and this step's offset: in arena units for a QUAKE, as a share of the zoom for a LONGITUDE.
    Vec2 eqOfs;
    EASE_TYPE eqEaseType = EASE_TYPE::LINEAR;
    Vec2 eqTranslateOfs;
    float qlOfs = 0;
    float qlTranslateOfs = 0;
};
