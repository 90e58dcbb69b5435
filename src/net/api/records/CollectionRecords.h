/*
 * Holds the plain data exchanged for conversations, books, presents and login bonuses. Requests
 * pick their subject by id or material type, and replies carry lists, which start empty. Present
 * ids are text, while conversation and book ids are numbers.
 */
#pragma once

#include "net/api/records/CommonRecords.h"

namespace api
{

struct ConversationOpenListReply
{
    std::vector<PacketObjectDataConversationOpenList> open_list;
};

struct ConversationDetailSend
{
    int conversation_info_id = 0;
};

struct ConversationDetailReply
{
    std::vector<PacketObjectDataConversationDetail> conversation_list;
};

struct BookListSend
{
    int material_type = 0;
};

struct BookInfo
{
    int book_id = 0;
};

struct BookListReply
{
    std::vector<BookInfo> book_list;
};

struct PresentListReply
{
    std::vector<PacketObjectDataPresent> presents;
};

struct PresentReceiveSend
{
    std::vector<std::string> present_ids;
};

struct PresentReceiveReply
{
    std::vector<std::string> received_present_ids;
};

struct LoginBonusReply
{
    std::vector<PacketObjectDataLoginBonusRewardGroup> login_bonuses;
};

} // namespace api
