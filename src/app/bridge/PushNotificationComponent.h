#pragma once

#include "core/Core.h"

/// Starts the push and link services and handles what their notifications carry.
class PushNotificationBehaviour : public engine::Component
{
public:
    enum class Environment
    {
        NotSet,
        Development,
        Production,
    };

    std::string applicationId;
    std::string credentialId;
    std::string senderId;
    Environment environment = Environment::NotSet;

    void Initialize();
    void HandleCustomIntent(const std::string& extra);
    void ShowMessage(const std::string& uuid);
};

/// Starts the push glue of its own node.
class PushNotificationComponent : public engine::Component
{
protected:
    void OnFirstFrame() override;

private:
    Ref<PushNotificationBehaviour> _Behaviour;
};
