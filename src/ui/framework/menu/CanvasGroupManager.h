#pragma once

#include "core/Core.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/WidgetsFwd.h"

#include <vector>

/// Fades, slides and scales one panel of a menu in and out, animates its window, and deactivates it once closed.
class CanvasGroupManager : public engine::UiComponent
{
public:
    enum class AnimationType
    {
        LINEAR,
        BREAK,
        BOUNCE,
        RUNOVER,
    };

    enum class TimeControlType
    {
        NORMAL,
        UNSCALED,
        SMOOTH,
    };

    enum class WindowType
    {
        SCROLL,
        POPUP,
    };

    using OnCanvasOpen = engine::Event<>;
    using OnCanvasClose = engine::Event<>;

    static constexpr float CLOSE_SCROLL_WINDOW_HEIGHT = 160.0f;

    TimeControlType TimeControl = TimeControlType::NORMAL;
    float TransitionTimeStart = 0.25f;
    float TransitionTimeEnd = 0.25f;
    float TransitionDelayStart = 0.0f;
    float TransitionDelayEnd = 0.0f;
    bool IsAlphaEnable = false;
    bool IsInteractEnable = false;
    bool IsAnimatePositionEnable = false;
    /// Opened and closed together with this canvas, with their own times.
    std::vector<Ref<CanvasGroupManager>> SubCanvasGroupes;
    WindowType TargetWindowType = WindowType::SCROLL;
    Ref<engine::UiRect> TargetWindow;
    AnimationType AnimatePositionStartType = AnimationType::LINEAR;
    Vec3 AnimatePositionStart = Vec3::Zero;
    float AnimatePositionStartCalc = 0.125f;
    AnimationType AnimatePositionEndType = AnimationType::LINEAR;
    Vec3 AnimatePositionEnd = Vec3::Zero;
    float AnimatePositionEndCalc = 0.125f;
    bool IsAnimateScaleEnable = false;
    AnimationType AnimateScaleStartType = AnimationType::LINEAR;
    Vec3 AnimateScaleStart = Vec3::One;
    float AnimateScaleStartCalc = 0.125f;
    AnimationType AnimateScaleEndType = AnimationType::LINEAR;
    Vec3 AnimateScaleEnd = Vec3::One;
    float AnimateScaleEndCalc = 0.125f;
    /// Raised when the canvas has fully opened, and when a fully opened one starts to close.
    OnCanvasOpen onOpen;
    OnCanvasClose onClose;
    /// Mirrors the slide offsets.
    bool IsAnimatePositionInvert = false;

    bool IsBusy() const { return _State || _TransitionRate != 0.0f; }
    bool IsRunning() const { return _State && _TransitionRate == 1.0f; }
    bool IsStartingOrRunning() const { return _State; }
    /// Not called yet: a step that waits for a menu's panels to close would ask this.
    bool IsEndingOrIdling() const { return !_State; }
    bool IsTransition() const;

    void RequestStart() { RequestStart(TransitionTimeStart, TransitionDelayStart); }
    void RequestStart(float transitionTime, float delayTime);
    void RequestEnd() { RequestEnd(TransitionTimeEnd, TransitionDelayEnd); }
    void RequestEnd(float transitionTime, float delayTime);
    /// Its menu has asked it to close, and the close waits its turn: until then it takes no press.
    void SetCloseAwaited(bool isAwaited);

protected:
    void OnFirstFrame() override;
    void OnLateFrame() override;

private:
    static float _ConvertToAnimationRate(float transitionRate, AnimationType type, float calcAmount);
    static Vec2 _WindowWidth();

    float _DeltaTime();
    void _Initialize();
    void _InitializeWindowObject();
    void _ResetWindow();
    void _MoveRate();
    void _ApplyRate();
    void _ApplyInteraction();

    engine::Task RequestEndAsync();
    engine::Task _OpenWindowAnimationAsync();
    engine::Task _CloseWindowAnimationAsync();
    void _SetWindowPosition(Vec2 pos) { TargetWindow->AnchoredPosition = pos; }
    void _SetWindowSizeDelta(Vec2 pos) { TargetWindow->SizeDelta = pos; }
    void _SetWindowScale(Vec3 scale) { TargetWindow->GetNode()->SetLocalScale(scale); }
    Vec2 _RolledUpSizeDelta() const { return {_WindowDefaultSizeDelta.x, CLOSE_SCROLL_WINDOW_HEIGHT}; }

    bool _IsInitialized = false;
    std::vector<Ref<CanvasGroupManager>> _ChildCanvasGroupes;
    /// Requested open.
    bool _State = false;
    Ref<engine::CanvasGroup> _CanvasGroup;
    float _TransitionRate = 0.0f;
    float _TransitionTime = 0.0f;
    float _DelayTimer = 0.0f;
    float _SmoothDeltaTime = 0.0f;
    bool _IsOriginInteractable = false;
    bool _IsCloseAwaited = false;
    Vec2 _AnimatePositionOffset;
    Vec3 _AnimateScaleOffset;
    bool _IsWindowOpen = false;
    Vec2 _WindowDefaultSizeDelta;
    Vec2 _WindowDefaultAnchoredPosition;
    Vec3 _WindowDefaultScale;
    bool _IsWindowAnimation = false;
};
