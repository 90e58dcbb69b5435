/*
 * Fades and slides one panel by a timer that runs evenly between 0 and 1, and scales an optional
 * popup window in tasks beside it. Call and Cancel set the direction; OnFrame moves the timer,
 * applies it, opens the window once the panel is fully in and switches the node off once it is
 * fully out. PopupCancel works in the other order: it shrinks the window first and only then lets
 * the timer fall.
 */
#include "ui/framework/menu/CanvasGroupManagerOld.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Tween.h"

REFLECT(CanvasGroupManagerOld, engine::Component,
        FIELDS(TransitionTime, IsAlphaEnable, IsAnimationEnable, AnimatePosition, IsOutAnimationInvert),
        OPTIONAL_FIELDS(TargetWindow));

bool CanvasGroupManagerOld::IsTransition() const
{
    return GetNode()->IsActive() && (_Timer != (_State ? 1.0f : 0.0f) || _IsWindowAnimation);
}

void CanvasGroupManagerOld::Setup()
{
    if (!_Called)
        CancelForce();
}

void CanvasGroupManagerOld::Call()
{
    _Called = true;
    _State = true;
    GetNode()->SetActive(true);
}

void CanvasGroupManagerOld::CallForce()
{
    // The timer is set before the call, so the panel has no fade or slide left to play.
    _Timer = 1.0f;
    Call();
}

void CanvasGroupManagerOld::Cancel()
{
    _Called = true;
    _State = false;
}

void CanvasGroupManagerOld::CancelForce()
{
    Cancel();
    _Timer = 0.0f;
    // Runs one frame by hand so that the alpha, the position and the switching off take effect
    // now. The timer is already 0 and the clamp keeps it there.
    OnFrame();
}

void CanvasGroupManagerOld::PopupCall()
{
    // The window's rest scale must be known before it is collapsed.
    _Initialize();
    if (TargetWindow)
    {
        // A window that is still shrinking away would close itself at the end of that.
        StopTask("_CloseWindowAnimationAsync");
        StopTask("_OpenWindowAnimationAsync");
        _SetWindowScale(Vec3::Zero);
        _IsWindowOpen = false;
        _IsWindowAnimation = false;
    }
    Call();
}

void CanvasGroupManagerOld::PopupCancel()
{
    if (!GetNode()->IsActive())
        return;
    StartTask(_CloseWindowAnimationAsync(), "_CloseWindowAnimationAsync");
    _Called = true;
}

void CanvasGroupManagerOld::OnFrame()
{
    _Initialize();
    const float step = TransitionTime > 0.0f ? engine::Time::Delta() / TransitionTime : 1.0f;
    _Timer = engine::Clamp01(_Timer + (_State ? step : -step));
    if (IsAlphaEnable && _CanvasGroup)
        _CanvasGroup->Alpha = _Timer;
    if (IsAnimationEnable)
    {
        // The two flags cancel each other while closing: with both set, the panel opens from the
        // mirrored side and closes toward the plain one.
        const bool isFlipped = AnimationInvert != (!_State && IsOutAnimationInvert);
        GetRect()->AnchoredPosition =
            _OriginalPosition + AnimatePosition * ((isFlipped ? -1.0f : 1.0f) * (1.0f - _Timer));
    }

    if (_State && !_IsWindowOpen && GetNode()->IsActive() && !IsTransition())
        StartTask(_OpenWindowAnimationAsync(), "_OpenWindowAnimationAsync");
    else if (!IsBusy() && !_IsWindowAnimation)
        GetNode()->SetActive(false);
}

void CanvasGroupManagerOld::_Initialize()
{
    if (_IsInitialized)
        return;
    _CanvasGroup = GetComponent<engine::CanvasGroup>();
    _OriginalPosition = GetRect()->AnchoredPosition;
    if (TargetWindow)
        _WindowDefaultScale = TargetWindow->GetNode()->LocalScale();
    _IsInitialized = true;
}

engine::Task CanvasGroupManagerOld::_OpenWindowAnimationAsync()
{
    if (TargetWindow)
        co_await _ScaleWindow(true);
    _IsWindowOpen = true;
}

engine::Task CanvasGroupManagerOld::_CloseWindowAnimationAsync()
{
    if (TargetWindow && _IsWindowOpen && !_IsWindowAnimation)
        co_await _ScaleWindow(false);
    // Both flags change without a wait between them. A frame that saw the window closed but _State
    // still true would open the window again.
    _IsWindowOpen = false;
    _State = false;
}

engine::Task CanvasGroupManagerOld::_ScaleWindow(bool isOpening)
{
    constexpr float PopupTime = 0.2f;
    _IsWindowAnimation = true;
    const engine::TweenOptions options{PopupTime, isOpening ? engine::Ease::OutBack : engine::Ease::InBack};
    // An older tween on this node would go on writing the same scale.
    engine::Tween::Stop(GetNode());
    engine::Tween::Value(GetNode(), isOpening ? 0.0f : 1.0f, isOpening ? 1.0f : 0.0f, options,
                         [this](float rate) { _SetWindowScale(_WindowDefaultScale * rate); });
    co_await engine::Seconds(PopupTime);
    _IsWindowAnimation = false;
}
