/*
 * Holds a list of ids with their counts, kept as one record in a save file; a reset empties it.
 */
#pragma once

#include "userdata/persist/SaveFile.h"

/// How often each story conversation has played.
class PersistConversation
{
public:
    struct ConversationInfo
    {
        int Id = 0;
        int Count = 0;
    };

    struct InfoList
    {
        void ResetAllInfo() { *this = InfoList(); }

        std::vector<ConversationInfo> ConversationInfoList;
    };

    static UnstablePersist<InfoList> info;
};
