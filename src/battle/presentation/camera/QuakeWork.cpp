#include "battle/presentation/camera/QuakeWork.h"

#include <cmath>
#include <numbers>

void QuakeWork::Move(float battleSeconds)
{
    IsBusy = Length > 0 && Timer > 0;
    if (!IsBusy)
        return;

    const float realSeconds = engine::Time::Delta();
    Phase += realSeconds * Frequency * 2 * std::numbers::pi_v<float>;
    const float remaining = Timer / Length;
    if (Type == TYPE::LONGITUDE)
    {
        qlTranslateOfs = std::sin(Phase) * qlOfs * remaining;
    }
    else
    {
        // Easing three times over makes the fade steep enough to tell the kinds apart.
        const auto ease = [this](float rate) { return SorvaneLibrary::MathExt::Ease(rate, eqEaseType); };
        eqTranslateOfs = eqOfs * (ease(ease(ease(remaining))) * std::sin(Phase));
    }
    Timer -= DeltaType == QUKAE_DELTA_TYPE::DELTA_TIME ? battleSeconds : realSeconds;
}

bool QuakeWork::IsStrongerThan(const QuakeWork& other) const
{
    return eqOfs.Length() > other.eqOfs.Length() || qlOfs > other.qlOfs;
}

REFLECT_ENUM(QuakeWork::QUKAE_DELTA_TYPE, REALTIME, DELTA_TIME);
REFLECT_ENUM(QuakeWork::QUAKE_CHANNEL, DEFAULT, ADDER, SKILL, ENEMY, HIT);
