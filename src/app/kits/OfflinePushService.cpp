#include "app/kits/OfflinePushService.h"

#include "app/kits/KitStorage.h"
#include "engine/object/Log.h"

namespace offline_push_service
{

void Note(const std::string& line)
{
    kit_storage::AppendLog("push", line + "\n");
}

} // namespace offline_push_service

OfflinePushService& OfflinePushService::Get()
{
    static OfflinePushService service;
    return service;
}

void OfflinePushService::Initialize(const std::string& applicationId, const std::string&,
                                    const std::string& environment, bool withAdvertisingInformation)
{
    IntentHandlers.clear();
    offline_push_service::Note(engine::Format("started for '{}' in {}, advertising information: {}", applicationId,
                                              environment, withAdvertisingInformation));
}

void OfflinePushService::InitializeLinks(const std::string& applicationId, const std::string&)
{
    offline_push_service::Note(engine::Format("links started for '{}'", applicationId));
}

void OfflinePushService::RequestDeviceToken(const std::string& senderId)
{
    offline_push_service::Note(engine::Format("no device token for sender '{}'", senderId));
}

void OfflinePushService::RenderMessage(const std::string& uuid)
{
    offline_push_service::Note("no message " + uuid);
}
