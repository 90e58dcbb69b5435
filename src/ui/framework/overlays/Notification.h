#pragma once

#include "ui/framework/menu/HudManagerBase.h"

#include <string>

/// A banner with one message, which stays until it is closed.
class Notification : public HudManagerBase
{
public:
    enum class CanvasType
    {
        ROOT,
    };

    Ref<engine::Text> MessageText;

    Notification() : HudManagerBase(CanvasType::ROOT) {}

    void RequestStart(const std::string& message, float time);
    void RequestStart(const std::string& message) { RequestStart(message, _DefaultStartTime()); }
    void RequestEnd() { _RequestEndAllCanvases(); }
    /// Opens for a flow state that carries a notification; other state data is ignored.
    /// Not called yet: a flow state that carries a notification would hand it over with this.
    void Request(const engine::Object* fsmData);
};
