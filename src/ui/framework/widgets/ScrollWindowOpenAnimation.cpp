/*
 * Plays the opening in two stages: the window glides in sideways at its closed height, pauses
 * briefly, then grows to full size and raises the completion event. The resting place and size are
 * noted once, on the first enabling, since later runs may start from a half-finished state.
 */
#include "ui/framework/widgets/ScrollWindowOpenAnimation.h"

#include "ui/framework/menu/CanvasGroupManager.h"

REFLECT(ScrollWindowOpenAnimation, engine::Component, FIELDS(onComplete));

void ScrollWindowOpenAnimation::OnEnabled()
{
    if (!_IsInit)
        _Init();
    StartTask(ScrollWindowOpenAnimationAsync(), "ScrollWindowOpenAnimationAsync");
}

void ScrollWindowOpenAnimation::OnDisabled()
{
    // A run cut off here never raises onComplete.
    StopTask("ScrollWindowOpenAnimationAsync");
}

void ScrollWindowOpenAnimation::_Init()
{
    const Ref<engine::UiRect> rect = GetRect();
    defaultSizeDelta = rect->SizeDelta;
    // Moving the pivot to the top edge would shift the window, so the position is raised to match:
    // a pivot of 0.5 and a height of 400 add 200. With its top edge fixed, the window unrolls
    // downwards.
    defaultAnchoredPosition = rect->AnchoredPosition + Vec2{0.0f, (1.0f - rect->Pivot.y) * rect->Height()};
    rect->Pivot.y = 1.0f;
    _IsInit = true;
}

engine::Task ScrollWindowOpenAnimation::ScrollWindowOpenAnimationAsync()
{
    constexpr float OffScreen = 1100.0f;
    constexpr float PauseTime = 0.06f;
    GetRect()->SizeDelta.y = CanvasGroupManager::CLOSE_SCROLL_WINDOW_HEIGHT;
    GetRect()->AnchoredPosition = defaultAnchoredPosition + Vec2{OffScreen, 0.0f};
    co_await _Glide(&engine::UiRect::AnchoredPosition, defaultAnchoredPosition);
    co_await engine::Seconds(PauseTime);
    co_await _Glide(&engine::UiRect::SizeDelta, defaultSizeDelta);
    onComplete.Raise();
}

engine::Task ScrollWindowOpenAnimation::_Glide(Vec2 engine::UiRect::* property, Vec2 goal)
{
    constexpr float GlideTime = 0.1f;
    const Vec2 start = (*GetRect()).*property;
    for (float timer = 0.0f; timer < GlideTime;)
    {
        // Advancing the timer first gives the last step a fraction of at least 1, so the glide
        // does not stop short.
        timer += engine::Time::Delta();
        (*GetRect()).*property = engine::Lerp(start, goal, timer / GlideTime);
        co_await engine::NextFrame();
    }
}
