#pragma once

#include <functional>
#include <map>
#include <string>

/// Stands in for a push service. No notification ever arrives; what the game asks of it goes to a log in the profile.
class OfflinePushService
{
public:
    /// By the kind of intent that a notification carries.
    std::map<std::string, std::function<void(const std::string& payload)>> IntentHandlers;

    static OfflinePushService& Get();

    void Initialize(const std::string& applicationId, const std::string& credentialId, const std::string& environment,
                    bool withAdvertisingInformation);
    void InitializeLinks(const std::string& applicationId, const std::string& credentialId);
    void RequestDeviceToken(const std::string& senderId);
    void RenderMessage(const std::string& uuid);
};
