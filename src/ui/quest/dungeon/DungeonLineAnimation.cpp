/*
 * Shrinks a line's dots to nothing and lets them swell and settle one after another through
 * delayed tweens, while the task in _Sequence tells callers how long to wait.
 */
#include "ui/quest/dungeon/DungeonLineAnimation.h"

#include "engine/ui/Tween.h"

REFLECT(DungeonLineAnimation, engine::Component, FIELDS(_Points, IsPlayOnStart));

void DungeonLineAnimation::OnFirstFrame()
{
    if (IsPlayOnStart)
        StartAnimation();
}

void DungeonLineAnimation::StartAnimation()
{
    if (!GetNode()->IsActive())
        return;
    for (const Ref<engine::Node>& dot : _Points)
        dot->SetLocalScale(Vec3::Zero);
    _Sequence = StartTask(_PopInTurn());
}

engine::Task DungeonLineAnimation::_PopInTurn()
{
    constexpr float SecondsBetweenDots = 0.066f;
    constexpr float SwellSeconds = 0.133f;
    constexpr float SettleSeconds = 0.07f;
    constexpr float SwollenSize = 3.0f;
    // Every dot gets its tween now, so that the line is completed even if it scrolls out of sight meanwhile.
    float delay = 0.0f;
    for (const Ref<engine::Node>& dot : _Points)
    {
        // The dot is captured by value because the lambda runs after the loop has moved on.
        const auto settle = [dot] { engine::Tween::ScaleTo(dot, Vec3::One, {.Time = SettleSeconds}); };
        engine::Tween::ScaleTo(dot, Vec3::One * SwollenSize,
                               {.Time = SwellSeconds, .Delay = delay, .OnComplete = settle});
        delay += SecondsBetweenDots;
    }
    // The wait covers the staggered starts only. Five dots give 0.33 seconds, while the last one
    // starts at 0.264 and is at rest at about 0.467.
    co_await engine::Seconds(delay);
}
