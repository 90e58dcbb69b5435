/*
 * Blends timed colour overlays into one material colour. SetColor fills the slot of its type,
 * replacing what was there. UpdateColor has to be called each frame: it advances the busy slots,
 * adds up their weighted colours and hands the sum to the unit. The component's own Busy flag lets
 * idle frames return early.
 */
#include "battle/framework/ColorManager.h"

#include "battle/framework/GameMain.h"

namespace color_manager
{
/// Advances the overlay and gives its weight in this frame.
float Advance(ColorManager::_Work& work, float frames)
{
    const bool isEndless = work.Time < 0;
    // An endless overlay stops counting once its fade-in is done and then stays at weight 1.
    if (!isEndless || work.Timer < work.FadeIn)
    {
        work.Timer += frames;
    }
    if (work.FadeIn > 0 && work.Timer < work.FadeIn)
    {
        return engine::Clamp01(work.Timer / work.FadeIn);
    }
    const float fadeOutStart = work.Time - work.FadeOut;
    if (!isEndless && work.FadeOut > 0 && work.Timer > fadeOutStart)
    {
        return engine::Clamp01(1 - (work.Timer - fadeOutStart) / work.FadeOut);
    }
    return 1;
}
} // namespace color_manager

void ColorManager::Init()
{
    Work.fill({.Color = {0, 0, 0, 1}, .Timer = -1});
    Busy = false;
}

void ColorManager::SetColor(TYPE type, engine::Color color, float frame, float fadeInFrame, float fadeOutFrame)
{
    // 60 held frames with fades of 10 and 20 give 90 in total, so the fade-out starts at 70. A
    // negative value passes through as the endless mark.
    const float time = frame >= 0 ? frame + fadeInFrame + fadeOutFrame : frame;
    Work.at(static_cast<size_t>(type)) = {true, color, time, 0, fadeInFrame, fadeOutFrame};
    Busy = true;
}

void ColorManager::ResetColor(TYPE type, float fadeOut)
{
    SetColor(type, Work.at(static_cast<size_t>(type)).Color, 0, 0, fadeOut);
}

void ColorManager::UpdateColor()
{
    if (!Unit || !Busy)
    {
        return;
    }
    const float frames = engine::Time::Delta() * GameMain::FPS;
    Vec3 sum = Vec3::Zero;
    for (_Work& work : Work)
    {
        if (!work.Busy)
        {
            continue;
        }
        sum += Vec3{work.Color.r, work.Color.g, work.Color.b} * color_manager::Advance(work, frames);
        if (work.Time >= 0 && work.Timer >= work.Time)
        {
            work = {};
        }
    }
    Busy = std::ranges::any_of(Work, &_Work::Busy);
    Unit->setMaterialColor(sum.x, sum.y, sum.z);
}
