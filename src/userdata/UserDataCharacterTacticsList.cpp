/*
 * Holds the arena tactics as the server last sent them; an update replaces the whole list.
 */
#include "userdata/UserDataCharacterTacticsList.h"

#include "net/api/records/EditRecords.h"
#include "net/api/records/RecordLists.h"

void UserDataCharacterTacticsList::UpdateData(const api::TacticsListReply& reply)
{
    TacticsSetList = records::MapShared(reply.tactics_list, [](const auto& tactics) {
        return UserDataCharacterTacticsSet{tactics.character_player_character_id, tactics.selected_command,
                                           tactics.selected_skill};
    });
}

Shared<UserDataCharacterTacticsSet> UserDataCharacterTacticsList::GetTacticsSetById(
    const std::string& characterId) const
{
    // Searches for the last match, so a later entry for the same character takes precedence over
    // an earlier one.
    return records::FindLast(TacticsSetList, &UserDataCharacterTacticsSet::character_player_character_id, characterId);
}
