/*
 * Ends letter animations at once, waits with an early exit, and runs a gauge fill that reports
 * each value to the caller's function.
 */
#include "ui/battle/result/ResultSupport.h"

#include "engine/ui/TextAnimation.h"
#include "ui/battle/hud/HudSupport.h"

namespace result
{
void FinishLetters(const std::vector<Ref<engine::TextAnimation>>& animations)
{
    for (const Ref<engine::TextAnimation>& animation : animations)
    {
        animation->Stop();
        animation->Progress = 1.0f;
    }
}

engine::Task WaitUnless(float seconds, std::function<bool()> isOver)
{
    // The condition is asked again every frame, so a skip can end the wait early; with zero
    // seconds no frame is waited for.
    for (float waited = 0.0f; waited < seconds && !isOver(); waited += engine::Time::Delta())
        co_await engine::NextFrame();
}

engine::Task RunGauge(float from, float to, int levelsGained, bool isLast, std::function<void(float)> show,
                      float seconds)
{
    const engine::Ease ease = isLast ? engine::Ease::OutCubic : engine::Ease::Linear;
    // The easing bends the fill but not its length, and a gain of zero levels takes the full time,
    // just as one does.
    return hud::Over(levelsGained < 2 ? seconds : seconds / 2.0f, [=](float rate) {
        show(engine::Lerp(from, to, engine::Evaluate(ease, rate)));
        hud::Play("system_rollup");
    });
}
} // namespace result
