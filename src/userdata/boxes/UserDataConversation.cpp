/*
 * Turns the two conversation replies into shared records, each UpdateData overload replacing its
 * own list, so loading a conversation's commands leaves the list of open conversations as it was.
 */
#include "userdata/boxes/UserDataConversation.h"

#include "net/api/records/RecordLists.h"

void UserDataConversation::UpdateData(const api::ConversationOpenListReply& reply)
{
    ConversationOpenList =
        records::MapShared(reply.open_list, [](const auto& entry) { return UserDataConversationOpenList{entry}; });
}

void UserDataConversation::UpdateData(const api::ConversationDetailReply& reply)
{
    ConversationDetail = records::MapShared(reply.conversation_list,
                                            [](const auto& command) { return UserDataConversationDetail{command}; });
}
