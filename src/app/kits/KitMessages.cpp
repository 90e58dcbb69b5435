#include "app/kits/KitMessages.h"

#include "core/Core.h"
#include "engine/scene/Frame.h"

namespace kit_messages
{

struct Message
{
    std::string NodeName;
    std::string Method;
    std::string Text;
};

std::vector<Message> waiting;

void Deliver()
{
    for (const Message& message : std::exchange(waiting, {}))
    {
        const Ref<engine::Node> node = engine::Scenes::FindNode(message.NodeName);
        if (!node || !node->CallMethod(message.Method, message.Text))
            Log::Warning("Nobody at \"{}\" takes the message {}.", message.NodeName, message.Method);
    }
}

const engine::FrameStep deliveryStep(engine::Frame::Phase::Input, 100, Deliver);
const engine::FrameStep resetStep(engine::Frame::Phase::Reset, 0, [] { waiting.clear(); });

void Send(std::string nodeName, std::string method, std::string text)
{
    waiting.push_back({std::move(nodeName), std::move(method), std::move(text)});
}

} // namespace kit_messages
