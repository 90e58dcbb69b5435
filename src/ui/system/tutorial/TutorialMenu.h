#pragma once

#include "ui/framework/menu/HudManagerBase.h"

#include <functional>

/// Shows the help page of one feature over whatever is on screen. Callers keep track of what has been seen.
class TutorialMenu : public HudManagerBase
{
public:
    enum class CanvasType
    {
        ROOT,
        TOP,
    };

    /// The node whose image shows the page.
    Ref<engine::Node> BaseTutorial;
    /// The window's frame.
    Ref<engine::UiRect> Tutorial;
    Ref<engine::ScrollView> scrollrect;
    Ref<engine::Text> text;
    /// Seconds between a request and the window's opening, during which all input is masked.
    float delay = 0.0f;

    TutorialMenu() : HudManagerBase(CanvasType::TOP) {}

    void RequestCount(int tutorialId, std::function<void()> onClose = nullptr);
    /// Not called yet: a screen that opens the first help page with no close callback would call this.
    void RequestStart() { RequestCount(0); }
    /// Closes without the callback.
    void RequestEnd() { _RequestEndAllCanvases(); }
    void OnClose();

private:
    engine::Task _Load(int tutorialId);
    engine::Task _OpenWindow();
    engine::Task _StartCanvas();

    /// The id, as text, of the one picture that is held.
    std::string _Oldst;
    Shared<engine::Sprite> _Tex;
    bool _isLoadEnd = false;
    std::function<void()> _OnClose;
};
