/*
 * Registers the records for conversations, books, presents and login bonuses, each on its own with
 * no base. A member that is added to a struct but not to its FIELDS list stays unregistered.
 */
#include "net/api/records/CollectionRecords.h"

REFLECT(api::ConversationOpenListReply, void, FIELDS(open_list));
REFLECT(api::ConversationDetailSend, void, FIELDS(conversation_info_id));
REFLECT(api::ConversationDetailReply, void, FIELDS(conversation_list));
REFLECT(api::BookListSend, void, FIELDS(material_type));
REFLECT(api::BookInfo, void, FIELDS(book_id));
REFLECT(api::BookListReply, void, FIELDS(book_list));
REFLECT(api::PresentListReply, void, FIELDS(presents));
REFLECT(api::PresentReceiveSend, void, FIELDS(present_ids));
REFLECT(api::PresentReceiveReply, void, FIELDS(received_present_ids));
REFLECT(api::LoginBonusReply, void, FIELDS(login_bonuses));
