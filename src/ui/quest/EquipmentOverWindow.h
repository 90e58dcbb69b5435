#pragma once

#include "ui/framework/menu/HudManagerBase.h"

/// Tells the player that no quest can start until they own less equipment.
class EquipmentOverWindow : public HudManagerBase
{
public:
    enum class CanvasType
    {
        ROOT,
        BG
    };

    EquipmentOverWindow() : HudManagerBase(CanvasType::BG) {}

    void RequestStart() { _RequestStartAllCanvases(); }
    void RequestEnd() { _RequestEndAllCanvases(); }
    void SetCallback(std::function<void()> onHome, std::function<void()> onSmith);
    void OnHome() { Leave(_OnHome); }
    void OnSmith() { Leave(_OnSmith); }

private:
    void Leave(const std::function<void()>& then);

    std::function<void()> _OnHome;
    std::function<void()> _OnSmith;
};
