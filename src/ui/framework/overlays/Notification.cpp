/*
 * Shows a one-line message on the manager's canvases, called directly or from flow state data.
 */
#include "ui/framework/overlays/Notification.h"

#include "core/fsm/FsmComponents.h"
#include "engine/ui/Text.h"

REFLECT(Notification, HudManagerBase, FIELDS(MessageText));

void Notification::RequestStart(const std::string& message, float time)
{
    MessageText->SetText(message);
    _RequestStartAllCanvases(time, 0.0f);
}

void Notification::Request(const engine::Object* fsmData)
{
    // The cast gives null for other data and for a null pointer, so neither opens the banner.
    if (const auto* notification = dynamic_cast<const FsmComponentNotification*>(fsmData))
        RequestStart(notification->Message, notification->Time);
}
