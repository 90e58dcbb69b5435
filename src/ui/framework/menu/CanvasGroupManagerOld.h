#pragma once

#include "core/Core.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/WidgetsFwd.h"

/// The simpler canvas transition of the battle's menus: a linear fade and slide with a popup window, called directly.
class CanvasGroupManagerOld : public engine::UiComponent
{
public:
    float TransitionTime = 0.25f;
    bool IsAlphaEnable = false;
    bool IsAnimationEnable = false;
    Vec2 AnimatePosition;
    /// Closing slides on to the opposite side.
    bool IsOutAnimationInvert = false;
    bool AnimationInvert = false;
    Ref<engine::UiRect> TargetWindow;

    bool IsBusy() const { return _State || _Timer != 0.0f; }
    bool IsStartOrRun() const { return _State; }
    bool IsTransition() const;

    /// Hides the canvas at once, unless it has been called or cancelled already.
    void Setup();
    void Call();
    /// Not called yet: a panel forced to its end state would call this.
    void CallForce();
    void Cancel();
    void CancelForce();
    void PopupCall();
    void PopupCancel();

protected:
    void OnFrame() override;

private:
    void _Initialize();
    engine::Task _OpenWindowAnimationAsync();
    engine::Task _CloseWindowAnimationAsync();
    engine::Task _ScaleWindow(bool isOpening);
    void _SetWindowScale(Vec3 scale) { TargetWindow->GetNode()->SetLocalScale(scale); }

    bool _Called = false;
    bool _IsInitialized = false;
    Ref<engine::CanvasGroup> _CanvasGroup;
    Vec2 _OriginalPosition;
    /// 0 hidden, 1 shown.
    float _Timer = 0.0f;
    bool _State = false;
    Vec3 _WindowDefaultScale;
    bool _IsWindowOpen = false;
    bool _IsWindowAnimation = false;
};
