#pragma once

#include "core/Core.h"

namespace api
{
struct TacticsListReply;
} // namespace api

// How a character fights when the device plays it in the arena.
class UserDataCharacterTacticsSet
{
public:
    std::string character_player_character_id;
    int selected_command = 0;
    int selected_skill = 0;
};

// The arena tactics of the player's characters.
class UserDataCharacterTacticsList
{
public:
    std::vector<Shared<UserDataCharacterTacticsSet>> TacticsSetList;

    void UpdateData(const api::TacticsListReply& reply);
    Shared<UserDataCharacterTacticsSet> GetTacticsSetById(const std::string& characterId) const;
};
