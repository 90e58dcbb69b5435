#pragma once

#include "core/Core.h"
#include "engine/ui/WidgetsFwd.h"

/// Shows the server's maintenance message; closing it restarts the game.
class MaintenanceRootManager : public engine::Component
{
public:
    Ref<engine::Node> MaintenanceWindow;
    Ref<engine::CanvasGroup> MaintenanceWindowCanvas;
    Ref<engine::Text> MaintenanceMessage;

    void OnClose();

protected:
    void OnFirstFrame() override { _SetupWindow(); }

private:
    void _SetupWindow();
    void _ToRelaunch();
    void _OnWindowOpen();
    static void _OnWindowClose();
};
