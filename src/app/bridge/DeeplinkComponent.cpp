/*
 * Keeps the link the game was opened with and reads a room number out of it. The receiver stores
 * the link, and the component finds the receiver on its first frame; until then its queries answer
 * as if no link had come.
 */
#include "app/bridge/DeeplinkComponent.h"

REFLECT(DeeplinkReceiver, engine::Component);
REFLECT(DeeplinkComponent, engine::Component);

void DeeplinkReceiver::OnCreated()
{
    // Emptying the static link as it is taken keeps a receiver created later from taking it again.
    if (!LaunchLink.empty())
        Receive(std::exchange(LaunchLink, {}));
}

void DeeplinkReceiver::Receive(const std::string& link)
{
    Log::Info("Opened with the link {}", link);
    Message = link;
}

std::optional<std::string> DeeplinkComponent::DeeplinkMessage() const
{
    return _DeeplinkReceiver ? _DeeplinkReceiver->Message : std::nullopt;
}

std::optional<std::string> DeeplinkComponent::MqrnoFromDeeplinkMessage() const
{
    constexpr std::string_view Key = "mqrno=";
    if (!IsDeeplinkMessageExist())
        return std::nullopt;
    const std::string& link = *_DeeplinkReceiver->Message;
    // A key without digits is passed over for a later one, so "mqrno=&mqrno=12345" gives "12345".
    // When digits end the link, the count becomes huge and substr cuts it at the end.
    for (size_t at = link.find(Key); at != std::string::npos; at = link.find(Key, at + 1))
    {
        const size_t first = at + Key.size();
        const std::string digits = link.substr(first, link.find_first_not_of("0123456789", first) - first);
        if (!digits.empty())
            return digits;
    }
    return std::string();
}

bool DeeplinkComponent::IsMqrnoFromDeeplinkMessageExist() const
{
    constexpr size_t RoomNumberLength = 5;
    // A missing link counts as length 0, so it fails here just as "1234" and "123456" do.
    return MqrnoFromDeeplinkMessage().value_or("").size() == RoomNumberLength;
}

void DeeplinkComponent::ClearDeeplinkMessage()
{
    if (_DeeplinkReceiver)
        _DeeplinkReceiver->Clear();
}
