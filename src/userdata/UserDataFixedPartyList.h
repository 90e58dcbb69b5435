#pragma once

#include "userdata/UserDataCharacter.h"

namespace api
{
struct FixedPartyListReply;
} // namespace api

class UserDataFixedPartyCharacter
{
public:
    int position = 0;
    Shared<UserDataCharacter> detail;
};

// The party that an event quest prescribes in place of the player's own.
class UserDataFixedPartyList
{
public:
    std::vector<Shared<UserDataFixedPartyCharacter>> party_info; // By position.
    UserDataEquipments equipment;

    void UpdateData(const api::FixedPartyListReply& reply);
    Shared<UserDataCharacter> GetCharacter(const std::string& id) const;
    /// Not called yet: a quest with a fixed party would read this.
    Shared<UserDataFixedPartyCharacter> GetFixedPartyCharacter(const std::string& id) const;
    UserDataCharacters GetFixedPartyCharacters() const;
    UserDataEquipments GetCharacterEquipments(const std::string& id) const;
};
