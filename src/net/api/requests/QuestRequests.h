#pragma once

#include "net/api/ApiRequest.h"
#include "net/api/records/BattleRecords.h"

class PacketObjectQuestStart : public ApiRequest<"/api/quest/start", api::QuestStartSend, api::QuestStartReply,
                                                 packet::Auth | packet::ProcessError>
{
};

class PacketObjectQuestContinue
    : public ApiRequest<"/api/quest/continue", api::QuestContinueSend, api::Empty, packet::Auth | packet::Transaction>
{
};

class PacketObjectQuestFinish : public ApiRequest<"/api/quest/finish", api::QuestFinishSend, api::QuestFinishReply,
                                                  packet::Auth | packet::ProcessError>
{
};

class PacketObjectEventquestStart : public ApiVariant<"/api/eventquest/start", PacketObjectQuestStart,
                                                      packet::Auth | packet::Transaction | packet::ProcessError>
{
};

class PacketObjectEventquestFinish
    : public ApiVariant<"/api/eventquest/finish", PacketObjectQuestFinish, packet::Auth | packet::ProcessError>
{
};

// The battle reads one generic start request and fills one generic finish request. These stand in for a request of
// another quest kind: they share its records and its outcome, and are never sent.
Ref<PacketObjectEventquestStart> BridgeQuestStart(const PacketObject& source, Shared<api::QuestStartSend> send,
                                                  Shared<api::QuestStartReply> reply);
Ref<PacketObjectEventquestFinish> BridgeQuestFinish(const PacketObject& source, Shared<api::QuestFinishSend> send,
                                                    Shared<api::QuestFinishReply> reply);

// The start request of a quest kind with records of its own.
template <packet::Path Path, class TSend, class TReceive, unsigned Flags = packet::Auth>
class StartRequest : public ApiRequest<Path, TSend, TReceive, Flags>
{
public:
    Ref<PacketObjectEventquestStart> CreateEventquestStart() const
    {
        if constexpr (std::is_base_of_v<api::QuestStartSend, TSend>)
            return BridgeQuestStart(*this, this->SendData, this->ReceiveData);
        else
        {
            auto send = New<api::QuestStartSend>();
            send->quest_id = this->SendData->quest_id;
            if constexpr (requires { this->SendData->party_number; })
                send->party_number = this->SendData->party_number;
            return BridgeQuestStart(*this, send, this->ReceiveData);
        }
    }
};

// The finish request of a quest kind with records of its own.
template <packet::Path Path, class TSend, class TReceive, unsigned Flags = packet::Auth>
class FinishRequest : public ApiRequest<Path, TSend, TReceive, Flags>
{
public:
    Ref<PacketObjectEventquestFinish> CreateEventquestFinish() const
    {
        return BridgeQuestFinish(*this, this->SendData, this->ReceiveData);
    }

    // Takes over what the battle wrote into the generic request; the fields of this kind keep their values.
    void RetrieveEventquestFinishSendData(Ref<PacketObjectQuestFinish> packet)
    {
        static_cast<api::QuestFinishSend&>(*this->SendData) = *packet->SendData;
    }
};

class PacketObjectEventquestMultiStart : public StartRequest<"/api/eventquest/multistart", api::MultiStartSend,
                                                             api::QuestStartReply, packet::Auth | packet::ProcessError>
{
};

class PacketObjectEventquestMultiFinish
    : public FinishRequest<"/api/eventquest/multifinish", api::MultiFinishSend, api::QuestFinishReply,
                           packet::Auth | packet::ProcessError>
{
};

class PacketObjectDungeonStart : public StartRequest<"/api/dungeon/start", api::QuestStartSend, api::QuestStartReply,
                                                     packet::Auth | packet::Transaction | packet::ProcessError>
{
};

class PacketObjectDungeonFinish
    : public FinishRequest<"/api/dungeon/finish", api::QuestFinishSend, api::QuestFinishReply>
{
public:
    /// Not called yet: a resent dungeon result would be rebuilt through this.
    void RetrieveDungeonFinishSendData(Ref<PacketObjectQuestFinish> packet)
    {
        RetrieveEventquestFinishSendData(packet);
    }
};

class PacketObjectTutorialQuestStart : public ApiRequest<"/api/tutorial/quest_start", api::Empty, api::QuestStartReply>
{
public:
    // The request that the tutorial battle is set up from. Call it once this one has succeeded.
    Ref<PacketObjectQuestStart> CreateQuestStart() const;
};
