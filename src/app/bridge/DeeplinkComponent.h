#pragma once

#include "core/Singleton.h"

#include <optional>

/// Holds the last link that the game was opened with.
class DeeplinkReceiver : public engine::Component
{
public:
    /// The command line's link, which the receiver takes when it is created.
    static inline std::string LaunchLink;

    std::optional<std::string> Message;

    void Receive(const std::string& link);
    bool IsMessageExist() const { return Message && !Message->empty(); }
    void Clear() { Message.reset(); }

protected:
    void OnCreated() override;
};

/// Tells whether the link that opened the game carries a multiplayer room number.
class DeeplinkComponent : public Singleton<DeeplinkComponent>
{
public:
    bool IsDeeplinkMessageExist() const { return _DeeplinkReceiver && _DeeplinkReceiver->IsMessageExist(); }
    /// Not called yet: a handler of links that open the game would read this.
    std::optional<std::string> DeeplinkMessage() const;
    /// The digits after "mqrno=": empty for a link without any, none without a link.
    std::optional<std::string> MqrnoFromDeeplinkMessage() const;
    bool IsMqrnoFromDeeplinkMessageExist() const;
    void ClearDeeplinkMessage();

protected:
    void OnFirstFrame() override { _DeeplinkReceiver = GetComponent<DeeplinkReceiver>(); }

private:
    Ref<DeeplinkReceiver> _DeeplinkReceiver;
};
