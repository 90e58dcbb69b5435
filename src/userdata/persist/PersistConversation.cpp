/*
 * Defines the save file for the conversation counts and lists the fields that are stored in it.
 */
#include "userdata/persist/PersistConversation.h"

UnstablePersist<PersistConversation::InfoList> PersistConversation::info("conversation_info.dat",
                                                                         "PersistConversation.InfoList");

REFLECT(PersistConversation::ConversationInfo, void, FIELDS(Id, Count));
REFLECT(PersistConversation::InfoList, void, FIELDS(ConversationInfoList));
