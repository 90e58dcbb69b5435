/*
 * Sets up push notifications and links on the first frame and handles what they carry. The
 * component finds the behaviour on its own node and starts it; the behaviour registers one handler
 * for each kind of intent.
 */
#include "app/bridge/PushNotificationComponent.h"

#include "app/kits/KitMessages.h"
#include "app/kits/OfflinePushService.h"
#include "engine/platform/Device.h"

REFLECT_ENUM(PushNotificationBehaviour::Environment, NotSet, Development, Production);
REFLECT(PushNotificationBehaviour, engine::Component, FIELDS(applicationId, credentialId, senderId, environment),
        METHODS(HandleCustomIntent, ShowMessage));
REFLECT(PushNotificationComponent, engine::Component);

void PushNotificationBehaviour::Initialize()
{
    OfflinePushService& service = OfflinePushService::Get();
    // The environment goes over as the enumerator's name, so renaming one changes what the service
    // receives.
    service.Initialize(applicationId, credentialId, engine::EnumName(environment), true);
    service.IntentHandlers["noop"] = [](const std::string&) {};
    service.IntentHandlers["url"] = engine::Device::OpenUrl;
    // The handler captures the node's name by value, not this component, so it holds no pointer
    // that could dangle. The message finds HandleCustomIntent by its name, which has to stay
    // listed in REFLECT.
    service.IntentHandlers["custom"] = [node = GetNode()->Name](const std::string& extra) {
        kit_messages::Send(node, "HandleCustomIntent", extra);
    };
    service.InitializeLinks(applicationId, credentialId);
    service.RequestDeviceToken(senderId);
}

void PushNotificationBehaviour::HandleCustomIntent(const std::string& extra)
{
    Log::Info("HandleCustomIntent {}", extra);
}

void PushNotificationBehaviour::ShowMessage(const std::string& uuid)
{
    Log::Info("{}", uuid);
    OfflinePushService::Get().RenderMessage(uuid);
}

void PushNotificationComponent::OnFirstFrame()
{
    _Behaviour = GetComponent<PushNotificationBehaviour>();
    _Behaviour->Initialize();
}
