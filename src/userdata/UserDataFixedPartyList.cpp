/*
 * Converts the prescribed party from the server's reply and answers lookups on it through the same
 * helpers as ordinary characters. An update replaces both the pieces and the members.
 */
#include "userdata/UserDataFixedPartyList.h"

#include "net/api/records/EditRecords.h"
#include "net/api/records/RecordLists.h"
#include "userdata/RecordConversions.h"

void UserDataFixedPartyList::UpdateData(const api::FixedPartyListReply& reply)
{
    // Has to come first, since the conversion of the members below works out their totals from
    // these pieces.
    equipment = records::Map(reply.equipment, convert::OthersEquipment);
    party_info = records::MapShared(reply.party_info, [this](const auto& member) {
        // A prescribed character has no limit-break board.
        const auto character = convert::OthersCharacter(member.detail, equipment);
        // Leaves only entry 0, which stands for no board position.
        character->limitbreak_spheres = {false};
        return UserDataFixedPartyCharacter{member.position, character};
    });
    // Members who share a position keep the order of the reply.
    std::ranges::stable_sort(party_info, {}, &UserDataFixedPartyCharacter::position);
}

Shared<UserDataCharacter> UserDataFixedPartyList::GetCharacter(const std::string& id) const
{
    return FindCharacter(GetFixedPartyCharacters(), id);
}

Shared<UserDataFixedPartyCharacter> UserDataFixedPartyList::GetFixedPartyCharacter(const std::string& id) const
{
    return records::Find(party_info, [](const auto& member) { return member.detail->id; }, id);
}

UserDataCharacters UserDataFixedPartyList::GetFixedPartyCharacters() const
{
    return records::Map(party_info, &UserDataFixedPartyCharacter::detail);
}

UserDataEquipments UserDataFixedPartyList::GetCharacterEquipments(const std::string& id) const
{
    return LoadoutOf(GetFixedPartyCharacters(), equipment, id);
}
