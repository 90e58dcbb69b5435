#pragma once

#include "net/api/records/CollectionRecords.h"

// A conversation that is open to the player.
class UserDataConversationOpenList : public PacketObjectDataConversationOpenList
{
public:
};

// One command of a conversation.
class UserDataConversationDetail : public PacketObjectDataConversationDetail
{
public:
};

// The open conversations, and the commands of the one that was loaded last.
class UserDataConversation
{
public:
    std::vector<Shared<UserDataConversationDetail>> ConversationDetail;
    std::vector<Shared<UserDataConversationOpenList>> ConversationOpenList;

    void UpdateData(const api::ConversationOpenListReply& reply);
    void UpdateData(const api::ConversationDetailReply& reply);
};
