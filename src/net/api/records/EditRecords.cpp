/*
 * Registers the records for editing characters, equipment and parties, and states which members
 * three of the replies must carry. Each RequiredMembers returns a list of paths, in which a dot
 * steps into a member and [] stands for each element of a list. The lists are built on the first
 * call and then shared by reference for the rest of the run. The paths are strings that repeat
 * member names, so a member renamed without its path still compiles.
 */
#include "net/api/records/EditRecords.h"

REFLECT(api::EquipmentSetSend, void, FIELDS(character_player_character_id, equipment_player_equipment_id, position));
REFLECT(api::EquipmentIds, void, FIELDS(equipment_player_equipment_ids));
REFLECT(api::EquipmentSynthesisSend, void, FIELDS(equipment_player_skill_id, resource_equipment_player_equipment_ids));
REFLECT(api::EquipmentBookmarkSend, void, FIELDS(equipment_player_equipment_id, is_bookmark));
REFLECT(api::CharacterEvolveSend, void, FIELDS(character_player_character_id, material_id));
REFLECT(api::CharacterReply, void, FIELDS(character));
REFLECT(api::CharacterSphereSend, void, FIELDS(positions, is_coin, character_player_character_id));
REFLECT(api::CharacterLuckSend, void, FIELDS(character_player_character_id, count));
REFLECT(api::CharacterHeroPointSend, void, FIELDS(amount, character_player_character_id));
REFLECT(api::HeroPointReply, void, FIELDS(hero_point));
REFLECT(api::DuplicatePointSend, void,
        FIELDS(amount, character_player_character_id, master_character_duplicate_point_material_id));
REFLECT(api::PartySetSend, void, FIELDS(party_number, member));
REFLECT(api::PartyNumberSend, void, FIELDS(party_number));
REFLECT(api::PartyListReply, void, FIELDS(parties));
REFLECT(api::CharacterListSend, void, FIELDS(player_character_ids));
REFLECT(api::CharacterListReply, void, FIELDS(characters));
REFLECT(api::SecretNoteListReply, void, FIELDS(secret_note_list));
REFLECT(api::SecretNoteOpenSend, void, FIELDS(character_player_character_id, level, position));
REFLECT(api::SecretNoteChangeSend, void, FIELDS(character_player_character_id, position));
REFLECT(api::TacticsData, void, FIELDS(character_player_character_id, selected_command, selected_skill));
REFLECT(api::TacticsListReply, void, FIELDS(tactics_list));
REFLECT(api::OpenLimitbreakListReply, void, FIELDS(identity_ids));
REFLECT(api::FixedPartyDetail, void, FIELDS(position, detail));
REFLECT(api::FixedPartyListReply, void, FIELDS(party_info, equipment));

// The paths come from OwnCharacter, given the prefix that reaches each element of characters, so
// this reply keeps no list of its own to maintain.
const required_members::Places& api::CharacterListReply::RequiredMembers()
{
    static const required_members::Places places = required_members::OwnCharacter("characters[].");
    return places;
}

// The first character is this reply's member and the second a member of PacketObjectDataCharacter.
// There is no [] in the path because the reply holds one object and not a list.
const required_members::Places& api::CharacterReply::RequiredMembers()
{
    static const required_members::Places places = {"character.character.character_id"};
    return places;
}

// Joins three groups: the position of each entry, what Fighter names below its detail, and what
// Equipment names for the separate equipment list. The position is written out here because it
// belongs to FixedPartyDetail, outside the character that Fighter is pointed at.
const required_members::Places& api::FixedPartyListReply::RequiredMembers()
{
    static const required_members::Places places =
        required_members::Joined({{"party_info[].position"},
                                  required_members::Fighter("party_info[].detail."),
                                  required_members::Equipment("equipment[].")});
    return places;
}
