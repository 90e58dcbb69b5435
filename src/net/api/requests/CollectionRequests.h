#pragma once

#include "net/api/ApiRequest.h"
#include "net/api/records/CollectionRecords.h"

class PacketObjectConversationOpenList
    : public ApiRequest<"/api/conversation/open_list", api::Empty, api::ConversationOpenListReply>
{
};

class PacketObjectConversationDetail
    : public ApiRequest<"/api/conversation/list", api::ConversationDetailSend, api::ConversationDetailReply>
{
};

class PacketObjectBookList : public ApiRequest<"/api/book/list", api::BookListSend, api::BookListReply>
{
};

class PacketObjectBookLimitbreakCharacterList
    : public ApiRequest<"/api/book/limitbreak_character_list", api::Empty, api::BookListReply>
{
};

class PacketObjectPresentList : public ApiRequest<"/api/present/list", api::Empty, api::PresentListReply>
{
protected:
    // A present without its id cannot be received, and one without its kind, material, count or end would show as a
    // gift of nothing, or one that ended long ago.
    bool _ParseFromJson(const engine::Json& json) override
    {
        return ApiRequest::_ParseFromJson(json) &&
               HasMembers(json, {"presents", "presents[].id", "presents[].material_type", "presents[].material_id",
                                 "presents[].count", "presents[].closed_at"});
    }
};

class PacketObjectPresentReceive : public ApiRequest<"/api/present/receive", api::PresentReceiveSend,
                                                     api::PresentReceiveReply, packet::Auth | packet::Transaction>
{
};

// The day's bonus is given by the first of these that arrives, so a re-send after a lost answer is known by its
// transaction and gets that answer again, with the bonus to show.
class PacketObjectLoginBonusReceived : public ApiRequest<"/api/login_bonus/received", api::Empty, api::LoginBonusReply,
                                                         packet::Auth | packet::Transaction>
{
};
