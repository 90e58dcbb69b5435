/*
 * Opens and closes one panel by a single rate that runs from 0, hidden, to 1, shown. RequestStart
 * and RequestEnd set the time and the delay, and OnLateFrame moves the rate and turns it into
 * alpha, position, scale and interactivity. A target window is animated by tasks outside that
 * rate: it opens once the rate has reached 1, and closes before the rate begins to fall. Sub
 * canvases are started with the panel and ended after its window has closed.
 */
#include "ui/framework/menu/CanvasGroupManager.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Tween.h"
#include "engine/ui/Ui.h"

#include <algorithm>
#include <cmath>

REFLECT_ENUM(CanvasGroupManager::AnimationType, LINEAR, BREAK, BOUNCE, RUNOVER);
REFLECT_ENUM(CanvasGroupManager::TimeControlType, NORMAL, UNSCALED, SMOOTH);
REFLECT_ENUM(CanvasGroupManager::WindowType, SCROLL, POPUP);
REFLECT(CanvasGroupManager, engine::Component,
        FIELDS(TimeControl, TransitionTimeStart, TransitionTimeEnd, TransitionDelayStart, TransitionDelayEnd,
               IsAlphaEnable, IsInteractEnable, IsAnimatePositionEnable, SubCanvasGroupes, TargetWindowType,
               AnimatePositionStartType, AnimatePositionStart, AnimatePositionStartCalc, AnimatePositionEndType,
               AnimatePositionEnd, AnimatePositionEndCalc, IsAnimateScaleEnable, AnimateScaleStartType,
               AnimateScaleStart, AnimateScaleStartCalc, AnimateScaleEndType, AnimateScaleEnd, AnimateScaleEndCalc,
               onOpen, onClose),
        OPTIONAL_FIELDS(TargetWindow));

namespace canvas_group_manager
{
constexpr float PopupTime = 0.2f;
constexpr float SlideInTime = 0.166f;
constexpr float SlideOutTime = 0.133f;
constexpr float RollTime = 0.133f;
constexpr float RollPause = 0.01f;
/// The newest frame's weight in the smoothed frame time.
constexpr float Smoothing = 0.2f;

bool IsAnyMoving(const std::vector<Ref<CanvasGroupManager>>& canvases)
{
    return std::ranges::any_of(canvases, [](const auto& canvas) { return canvas && canvas->IsTransition(); });
}
} // namespace canvas_group_manager

bool CanvasGroupManager::IsTransition() const
{
    // An inactive canvas counts as still whatever its rate says, so nothing waits for a panel that
    // is switched off.
    if (!GetNode()->IsActive())
        return false;
    return _TransitionRate != (_State ? 1.0f : 0.0f) || _IsWindowAnimation ||
           canvas_group_manager::IsAnyMoving(SubCanvasGroupes);
}

void CanvasGroupManager::RequestStart(float transitionTime, float delayTime)
{
    // The rest position, scale and window size must be recorded before an animation changes them.
    _Initialize();
    _State = true;
    _TransitionTime = transitionTime;
    _DelayTimer = delayTime;
    // Only an inactive canvas gets its window collapsed. One that is still visible goes on from
    // its present rate.
    if (!GetNode()->IsActive() && TargetWindow)
        _ResetWindow();
    GetNode()->SetActive(true);
    for (const Ref<CanvasGroupManager>& canvas : SubCanvasGroupes)
        canvas->RequestStart();
}

void CanvasGroupManager::RequestEnd(float transitionTime, float delayTime)
{
    _Initialize();
    _TransitionTime = transitionTime;
    _DelayTimer = delayTime;
    // _State stays true until the window has closed, so IsStartingOrRunning still holds meanwhile.
    // The delay already counts down during that time: a delay of 0.1 is used up while a popup
    // takes 0.2 seconds to shrink.
    if (GetNode()->IsActive())
        StartTask(RequestEndAsync(), "RequestEndAsync");
}

void CanvasGroupManager::SetCloseAwaited(bool isAwaited)
{
    _IsCloseAwaited = isAwaited;
    if (_IsInitialized)
        _ApplyInteraction();
}

void CanvasGroupManager::OnFirstFrame()
{
    // A canvas that nobody has requested by its first frame closes itself with no time and no
    // delay. An earlier request has initialized it already and is left in force.
    if (!_IsInitialized)
        RequestEnd(0.0f, 0.0f);
}

void CanvasGroupManager::OnLateFrame()
{
    using canvas_group_manager::IsAnyMoving;
    if (!_IsInitialized)
        return;
    _MoveRate();
    _ApplyRate();
    if (_State)
    {
        // The window waits for the sub canvases too, as IsTransition includes them. While it
        // animates, IsTransition holds this branch back, and afterwards _IsWindowOpen does.
        if (!_IsWindowOpen && !IsTransition())
            StartTask(_OpenWindowAnimationAsync(), "_OpenWindowAnimationAsync");
    }
    else if (_TransitionRate == 0.0f && !IsAnyMoving(SubCanvasGroupes) && !IsAnyMoving(_ChildCanvasGroupes))
    {
        // The node goes off only after the sub canvases and the nested ones have come to rest, so
        // their own closing can play out.
        GetNode()->SetActive(false);
    }
}

// Bends the linear rate into a curve. BREAK follows a quarter of a sine wave, so 0.5 becomes about
// 0.71. BOUNCE and RUNOVER reach 1 at the halfway point and then swing once: at 0.75 with an
// amount of 0.125, BOUNCE gives 0.875 and RUNOVER 1.125. A rate of 1 is returned as it is, so the
// panel rests exactly in place.
float CanvasGroupManager::_ConvertToAnimationRate(float transitionRate, AnimationType type, float calcAmount)
{
    using engine::Pi;
    if (type == AnimationType::LINEAR || transitionRate == 1.0f)
        return transitionRate;
    if (type == AnimationType::BREAK)
        return std::sin(transitionRate * Pi / 2.0f);
    if (transitionRate < 0.5f)
        return 2.0f * transitionRate;
    const float swing = calcAmount * std::sin((transitionRate - 0.5f) * 2.0f * Pi);
    return type == AnimationType::BOUNCE ? 1.0f - swing : 1.0f + swing;
}

// One whole UI width. A scroll window enters from this offset on the plus side and leaves by the
// same offset on the minus side.
Vec2 CanvasGroupManager::_WindowWidth()
{
    return {engine::Ui::Width, 0.0f};
}

float CanvasGroupManager::_DeltaTime()
{
    const float delta = engine::Time::Delta();
    if (TimeControl != TimeControlType::SMOOTH)
        return TimeControl == TimeControlType::UNSCALED ? engine::Time::UnscaledDelta() : delta;
    // The first frame seeds the average. After that a hitch is damped: an average of 0.016 and a
    // frame of 0.116 give 0.036.
    _SmoothDeltaTime =
        _SmoothDeltaTime > 0.0f ? engine::Lerp(_SmoothDeltaTime, delta, canvas_group_manager::Smoothing) : delta;
    return _SmoothDeltaTime;
}

void CanvasGroupManager::_Initialize()
{
    if (_IsInitialized)
        return;
    _CanvasGroup = GetComponent<engine::CanvasGroup>();
    _ChildCanvasGroupes = GetNode()->GetComponentsInChildren<CanvasGroupManager>(true);
    std::erase_if(_ChildCanvasGroupes, [this](const auto& canvas) { return canvas.Get() == this; });
    _TransitionTime = TransitionTimeStart;
    // A group that was not interactable to begin with is remembered, and _ApplyInteraction then
    // leaves it alone.
    _IsOriginInteractable = _CanvasGroup && _CanvasGroup->Interactable;
    _AnimatePositionOffset = GetRect()->AnchoredPosition;
    _AnimateScaleOffset = GetNode()->LocalScale();
    _InitializeWindowObject();
    _IsInitialized = true;
}

void CanvasGroupManager::_InitializeWindowObject()
{
    if (!TargetWindow)
        return;
    if (TargetWindowType == WindowType::POPUP)
    {
        TargetWindow->Pivot = {0.5f, 0.5f};
    }
    else
    {
        // A scroll window unrolls downward, so it hangs from its top edge.
        const float toTop = (1.0f - TargetWindow->Pivot.y) * TargetWindow->Height();
        // Moving the pivot to the top would shift the window, so its rest position moves as well.
        // With a pivot of 0.5 and a height of 400 it rises by 200. This has to be worked out while
        // the old pivot is still set.
        _WindowDefaultAnchoredPosition = TargetWindow->AnchoredPosition + Vec2{0.0f, toTop};
        TargetWindow->Pivot.y = 1.0f;
    }
    _WindowDefaultSizeDelta = TargetWindow->SizeDelta;
    _WindowDefaultScale = TargetWindow->GetNode()->LocalScale();
}

void CanvasGroupManager::_ResetWindow()
{
    // A close task left running would set _State to false after the canvas has been asked to open,
    // and a leftover tween would overwrite the collapsed window.
    StopTask("_OpenWindowAnimationAsync");
    StopTask("RequestEndAsync");
    engine::Tween::Stop(GetNode(), engine::Tween::Kind::Value);
    if (TargetWindowType == WindowType::POPUP)
    {
        _SetWindowScale(Vec3::Zero);
    }
    else
    {
        _SetWindowSizeDelta(_RolledUpSizeDelta());
        _SetWindowPosition(_WindowDefaultAnchoredPosition + _WindowWidth());
    }
    _IsWindowAnimation = false;
    _IsWindowOpen = false;
}

void CanvasGroupManager::_MoveRate()
{
    const float deltaTime = _DeltaTime();
    _DelayTimer = std::max(0.0f, _DelayTimer - deltaTime);
    if (_DelayTimer > 0.0f)
        return;
    // With a time of 0.25 and a frame of 0.05 the rate moves by 0.2, so a full transition takes
    // five frames. A time of 0 does it in one. The clamp lands on exactly 0 or 1, which the
    // comparisons in IsTransition and IsRunning rely on.
    const float step = _TransitionTime == 0.0f ? 1.0f : deltaTime / _TransitionTime;
    _TransitionRate = engine::Clamp01(_TransitionRate + (_State ? step : -step));
}

void CanvasGroupManager::_ApplyRate()
{
    if (IsAlphaEnable && _CanvasGroup)
        _CanvasGroup->Alpha = _TransitionRate;
    _ApplyInteraction();

    if (IsAnimatePositionEnable)
    {
        const float rate =
            _State ? _ConvertToAnimationRate(_TransitionRate, AnimatePositionStartType, AnimatePositionStartCalc)
                   : _ConvertToAnimationRate(_TransitionRate, AnimatePositionEndType, AnimatePositionEndCalc);
        const Vec3 offset =
            (_State ? AnimatePositionStart : AnimatePositionEnd) * (IsAnimatePositionInvert ? -1.0f : 1.0f);
        // The offset shrinks as the rate grows: from 100, a rate of 0.25 leaves 75. A RUNOVER rate
        // of 1.125 gives -12.5, which carries the panel past its rest position before it settles.
        GetRect()->AnchoredPosition = _AnimatePositionOffset + Vec2{offset.x, offset.y} * (1.0f - rate);
    }
    if (IsAnimateScaleEnable)
    {
        const float rate = _State
                               ? _ConvertToAnimationRate(_TransitionRate, AnimateScaleStartType, AnimateScaleStartCalc)
                               : _ConvertToAnimationRate(_TransitionRate, AnimateScaleEndType, AnimateScaleEndCalc);
        const Vec3 factor = _State ? AnimateScaleStart : AnimateScaleEnd;
        const Vec3 rest = _AnimateScaleOffset;
        // The configured scale is a factor on the rest scale, not a scale of its own. With a rest
        // of 2 and a factor of 0.5 the panel starts at 1 and is at 1.5 halfway.
        const Vec3 from{factor.x * rest.x, factor.y * rest.y, factor.z * rest.z};
        GetNode()->SetLocalScale(rest + (from - rest) * (1.0f - rate));
    }
}

void CanvasGroupManager::_ApplyInteraction()
{
    // Presses are taken only when the canvas is fully open, its window is still and no close is
    // waiting.
    if (IsInteractEnable && _IsOriginInteractable && _CanvasGroup)
        _CanvasGroup->Interactable = IsRunning() && !_IsWindowAnimation && !_IsCloseAwaited;
}

engine::Task CanvasGroupManager::RequestEndAsync()
{
    co_await _CloseWindowAnimationAsync();
    _State = false;
    // The sub canvases start to close only now, after the window has gone, each with its own time
    // and delay.
    for (const Ref<CanvasGroupManager>& canvas : SubCanvasGroupes)
        canvas->RequestEnd();
}

engine::Task CanvasGroupManager::_OpenWindowAnimationAsync()
{
    using namespace canvas_group_manager;
    using engine::Ease, engine::Tween;
    if (TargetWindow)
    {
        _IsWindowAnimation = true;
        if (TargetWindowType == WindowType::POPUP)
        {
            Tween::Value(GetNode(), Vec3::Zero, _WindowDefaultScale, {PopupTime, Ease::OutBack},
                         [this](Vec3 scale) { _SetWindowScale(scale); });
            co_await engine::Seconds(PopupTime);
        }
        else
        {
            _SetWindowSizeDelta(_RolledUpSizeDelta());
            _SetWindowPosition(_WindowDefaultAnchoredPosition + _WindowWidth());
            Tween::Value(GetNode(), TargetWindow->AnchoredPosition, _WindowDefaultAnchoredPosition,
                         {SlideInTime, Ease::OutBack}, [this](Vec2 position) { _SetWindowPosition(position); });
            // The short pause lets the slide end before the window unrolls.
            co_await engine::Seconds(SlideInTime + RollPause);
            Tween::Value(GetNode(), TargetWindow->SizeDelta, _WindowDefaultSizeDelta, {RollTime},
                         [this](Vec2 size) { _SetWindowSizeDelta(size); });
            co_await engine::Seconds(RollTime);
        }
        _IsWindowAnimation = false;
    }
    // This is reached without a window too, so onOpen is raised for plain panels as well.
    _IsWindowOpen = true;
    onOpen.Raise();
}

engine::Task CanvasGroupManager::_CloseWindowAnimationAsync()
{
    using namespace canvas_group_manager;
    using engine::Ease, engine::Tween;
    // Read before the flags change below. A canvas caught before its window is open and still
    // closes without onClose and without a window animation.
    const bool wasSteadilyOpen = _IsWindowOpen && !_IsWindowAnimation;
    if (wasSteadilyOpen)
        onClose.Raise();
    if (TargetWindow && wasSteadilyOpen)
    {
        _IsWindowAnimation = true;
        if (TargetWindowType == WindowType::POPUP)
        {
            Tween::Value(GetNode(), _WindowDefaultScale, Vec3::Zero, {PopupTime, Ease::InBack},
                         [this](Vec3 scale) { _SetWindowScale(scale); });
            co_await engine::Seconds(PopupTime);
        }
        else
        {
            Tween::Value(GetNode(), _WindowDefaultSizeDelta, _RolledUpSizeDelta(), {RollTime},
                         [this](Vec2 size) { _SetWindowSizeDelta(size); });
            co_await engine::Seconds(RollTime + RollPause);
            Tween::Value(GetNode(), _WindowDefaultAnchoredPosition, _WindowDefaultAnchoredPosition - _WindowWidth(),
                         {SlideOutTime}, [this](Vec2 position) { _SetWindowPosition(position); });
            co_await engine::Seconds(SlideOutTime);
        }
        _IsWindowAnimation = false;
    }
    _IsWindowOpen = false;
}
