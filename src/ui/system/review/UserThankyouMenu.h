#pragma once

#include "ui/framework/menu/HudManagerBase.h"

#include <functional>

/// Thanks the player and offers the game's store page for a review, over any screen.
class UserThankyouMenu : public HudManagerBase
{
public:
    enum class CanvasType
    {
        ROOT,
        TOP,
    };

    UserThankyouMenu() : HudManagerBase(CanvasType::TOP) {}

    /// The callback runs once, when the player closes the window; a later request replaces it.
    void RequestStart(std::function<void()> onClose);
    /// Closes without the callback, which stays for the next close.
    void RequestEnd() { _RequestEndAllCanvases(); }
    void OnReview();
    void OnClose();

private:
    std::function<void()> _OnClose;
};
