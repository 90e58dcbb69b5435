#pragma once

#include "ui/framework/menu/HudManagerBase.h"

#include <functional>

/// The welcome picture at the first visit to home, followed by a notice on low-end devices.
class TutorialEndImg : public HudManagerBase
{
public:
    enum class CanvasType
    {
        ROOT,
        BG,
        TOP,
        LOW_DEVICES,
    };

    Ref<engine::Node> Image1;

    TutorialEndImg() : HudManagerBase(CanvasType::LOW_DEVICES) {}

    /// Without a callback the earlier one stays.
    void RequestStart(std::function<void()> onClose = nullptr);
    void OnOK();
    void OnLowDevicesOK();

private:
    void Close(CanvasType page);

    std::function<void()> _OnClose;
};
