#pragma once

#include "core/Core.h"
#include "core/math/MathExt.h"

/// A running screen quake: a fading sine wave on the camera's position or on its zoom.
/// Works are pooled; each kind keeps its own fields, and a finished work clears those of its kind, so that a work
/// taken back from the pool never brings the other kind's amplitude into a comparison of strength.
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

    void SetQuake() { IsBusy = true; }
    void SetLongitudeQuake() { IsBusy = true; }
    /// One step of either kind, with `DeltaTime` set to the battle's time step first.
    void Move();
    /// One step of each kind; false once the quake is over.
    bool MoveQuake();
    bool MoveLongitudeQuake();
    bool IsStrongerThan(const QuakeWork& other) const;

    TYPE Type = TYPE::QUAKE;
    QUKAE_DELTA_TYPE DeltaType = QUKAE_DELTA_TYPE::REALTIME;
    QUAKE_CHANNEL channel = QUAKE_CHANNEL::DEFAULT;
    bool IsBusy = false;
    float DeltaTime = 0; ///< The battle's seconds of this step.

    // On the position: amplitudes in arena units along screen x and the plane's z; lengths in seconds.
    Vec2 eqOfs;
    Vec2 eqFreq;
    Vec2 eqNowAng;
    float eqTime = 0;
    float eqTimer = 0;
    EASE_TYPE eqEaseType = EASE_TYPE::LINEAR;
    Vec2 eqTranslateOfs;

    // On the zoom: the amplitude and this step's offset are shares of the zoom.
    float qlOfs = 0;
    float qlFreq = 0;
    float qlNowAng = 0;
    float qlTime = 0;
    float qlTimer = 0;
    float qlTranslateOfs = 0;
};
