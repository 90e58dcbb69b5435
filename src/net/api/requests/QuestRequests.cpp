/*
 * Builds generic start and finish requests out of requests of other quest kinds, so that the
 * battle can work with one type. The new packet points to the records it is given instead of
 * copying them, and takes over the outcome of its source as it stands at that moment.
 */
#include "net/api/requests/QuestRequests.h"

#include "net/api/PacketSystem.h"

namespace quest_requests
{

template <class T>
Ref<T> Bridge(const PacketObject& source, Shared<typename T::SendDataFormat> send,
              Shared<typename T::ReceiveDataFormat> reply)
{
    const Ref<T> packet = PacketSystem::Instance()->CreatePacket<T>();
    packet->SendData = std::move(send);
    packet->ReceiveData = std::move(reply);
    // Copied once, so bridge after the source has its outcome; later changes to the source do not
    // reach this packet.
    packet->IsSent = source.IsSent;
    packet->IsSuccess = source.IsSuccess;
    packet->IsFailed = source.IsFailed;
    return packet;
}

} // namespace quest_requests

Ref<PacketObjectEventquestStart> BridgeQuestStart(const PacketObject& source, Shared<api::QuestStartSend> send,
                                                  Shared<api::QuestStartReply> reply)
{
    return quest_requests::Bridge<PacketObjectEventquestStart>(source, std::move(send), std::move(reply));
}

Ref<PacketObjectEventquestFinish> BridgeQuestFinish(const PacketObject& source, Shared<api::QuestFinishSend> send,
                                                    Shared<api::QuestFinishReply> reply)
{
    return quest_requests::Bridge<PacketObjectEventquestFinish>(source, std::move(send), std::move(reply));
}

Ref<PacketObjectQuestStart> PacketObjectTutorialQuestStart::CreateQuestStart() const
{
    // Needs the reply, as the tutorial request sends an empty record: a reply for quest 7 gives
    // quest 7 with party 1.
    const api::QuestStartSend send = {.quest_id = ReceiveData->quest.quest_id, .party_number = 1};
    return quest_requests::Bridge<PacketObjectQuestStart>(*this, New<api::QuestStartSend>(send), ReceiveData);
}
