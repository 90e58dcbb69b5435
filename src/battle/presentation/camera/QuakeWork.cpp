/*
 * Advances a quake by one step per call of Move, either as a shake on two axes or as a single wave
 * on the zoom. Both kinds add to a phase, take its sine and scale it by an amplitude and a fade
 * that follows the remaining time. Move stores their answer in IsBusy.
 */
#include "battle/presentation/camera/QuakeWork.h"

#include <cmath>
#include <numbers>

namespace quake_work
{
constexpr float TwoPi = 2 * std::numbers::pi_v<float>;
} // namespace quake_work

void QuakeWork::Move()
{
    IsBusy = Type == TYPE::LONGITUDE ? MoveLongitudeQuake() : MoveQuake();
}

bool QuakeWork::MoveQuake()
{
    // Testing the length as well as the timer keeps the division below from a zero eqTime.
    if (eqTime <= 0 || eqTimer <= 0)
    {
        eqNowAng = eqFreq = eqOfs = Vec2{};
        eqTime = eqTimer = 0;
        return false;
    }
    const float realSeconds = engine::Time::Delta();
    eqNowAng.x += realSeconds * eqFreq.x * quake_work::TwoPi;
    eqNowAng.y += realSeconds * eqFreq.y * quake_work::TwoPi;
    // Easing three times over makes the fade steep enough to tell the kinds apart.
    const auto ease = [this](float rate) { return SorvaneLibrary::MathExt::Ease(rate, eqEaseType); };
    const float fade = ease(ease(ease(eqTimer / eqTime)));
    eqTranslateOfs = {fade * std::sin(eqNowAng.x) * eqOfs.x, fade * std::sin(eqNowAng.y) * eqOfs.y};
    // The timer may pass zero here, yet this step's offset still counts; the next call ends the
    // quake.
    eqTimer -= DeltaType == QUKAE_DELTA_TYPE::DELTA_TIME ? DeltaTime : realSeconds;
    return true;
}

bool QuakeWork::MoveLongitudeQuake()
{
    if (qlTime <= 0 || qlTimer <= 0)
    {
        qlOfs = qlFreq = qlNowAng = qlTime = qlTimer = qlTranslateOfs = 0;
        return false;
    }
    const float realSeconds = engine::Time::Delta();
    qlNowAng += realSeconds * qlFreq * quake_work::TwoPi;
    // This fade is linear: with qlOfs 0.2 and 0.5 of 2 seconds left, the peak is 0.05.
    qlTranslateOfs = std::sin(qlNowAng) * qlOfs * (qlTimer / qlTime);
    qlTimer -= DeltaType == QUKAE_DELTA_TYPE::DELTA_TIME ? DeltaTime : realSeconds;
    return true;
}

bool QuakeWork::IsStrongerThan(const QuakeWork& other) const
{
    return eqOfs.Length() > other.eqOfs.Length() || qlOfs > other.qlOfs;
}

REFLECT_ENUM(QuakeWork::QUKAE_DELTA_TYPE, REALTIME, DELTA_TIME);
REFLECT_ENUM(QuakeWork::QUAKE_CHANNEL, DEFAULT, ADDER, SKILL, ENEMY, HIT);
