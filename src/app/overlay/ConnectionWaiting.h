#pragma once

#include "ui/framework/menu/HudManagerBase.h"

/// Blocks the screen while a menu waits for the server, and shows a spinner if that takes a while. The last call wins.
class ConnectionWaiting : public HudManagerBase
{
public:
    enum class CanvasType
    {
        ROOT,
        BG,
    };

    Ref<engine::Node> ConnectingObj;
    /// Seconds before the spinner shows.
    float WaitingTime = 0.0f;

    ConnectionWaiting() : HudManagerBase(CanvasType::BG) {}

    void RequestStart();
    void RequestEnd();

protected:
    void OnFrame() override;

private:
    void Restart();

    float _WaitingTimer = 0.0f;
};
