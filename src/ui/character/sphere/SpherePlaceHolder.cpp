/*
 * Pulses a socket's glow and runs groups of sockets through such pulses in turn. The waves' cursor
 * and timer live with the caller, which must hand the same two back on every frame.
 */
#include "ui/character/sphere/SpherePlaceHolder.h"

#include "engine/ui/Tween.h"

REFLECT(SpherePlaceHolder, engine::Component, FIELDS(PlaceHolder), OPTIONAL_FIELDS(OverlayEarned));

namespace sphere_place_holder
{
constexpr float GlowSeconds = 0.45f;
} // namespace sphere_place_holder

void SpherePlaceHolder::SetPlaceHolder(int position)
{
    _SpherePosition = position;
    PlaceHolder->SetActive(true);
}

void SpherePlaceHolder::CallOverlayAnimation()
{
    if (!OverlayEarned)
        return;
    OverlayEarned->SetActive(true);
    // The glow swells out of the socket and settles, so that each wave reads as a pulse.
    OverlayEarned->SetLocalScale(engine::Vec3(0.8f, 0.8f, 1.0f));
    engine::Tween::ScaleTo(OverlayEarned, engine::Vec3(1.0f, 1.0f, 1.0f),
                           {.Time = sphere_place_holder::GlowSeconds, .Easing = engine::Ease::OutBack});
}

void PlayOverlayWaves(const std::vector<std::vector<Ref<SpherePlaceHolder>>>& waves, size_t& cursor, float& timer,
                      float stepWait, float resetWait)
{
    if (waves.empty())
        return;
    // With waits of 0.2 and 1.0 and three waves, the pulses start about 0.2 seconds apart; the
    // step wait also follows the third, so the first returns about 1.2 seconds after it.
    timer = std::max(timer - engine::Time::Delta(), 0.0f);
    if (timer > 0.0f)
        return;
    // A cursor past the end, as after the list has shrunk, takes the rest branch and starts over.
    if (cursor < waves.size())
    {
        for (const Ref<SpherePlaceHolder>& socket : waves[cursor])
            socket->CallOverlayAnimation();
        ++cursor;
        timer = stepWait;
    }
    else
    {
        cursor = 0;
        timer = resetWait;
    }
}
