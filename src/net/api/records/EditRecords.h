/*
 * Holds the data exchanged when a player edits characters, equipment, parties, secret notes and
 * tactics. Requests refer to a player's own characters, equipment and skills by text ids, while
 * materials and positions are ints. Replies range from a single number to lists of whole
 * characters or parties. Three of them declare RequiredMembers, since a member missing from an
 * answer would otherwise look the same as one that really holds its default.
 */
#pragma once

#include "net/api/records/CommonRecords.h"
#include "net/api/records/RequiredMembers.h"

namespace api
{

struct EquipmentSetSend
{
    std::string character_player_character_id;
    std::string equipment_player_equipment_id;
    int position = 0;
};

struct EquipmentIds
{
    std::vector<std::string> equipment_player_equipment_ids;
};

// One skill id stands beside a list of equipment ids. Both are strings, so the compiler does not
// notice when one kind is passed for the other.
struct EquipmentSynthesisSend
{
    std::string equipment_player_skill_id;
    std::vector<std::string> resource_equipment_player_equipment_ids;
};

struct EquipmentBookmarkSend
{
    std::string equipment_player_equipment_id;
    bool is_bookmark = false;
};

struct CharacterEvolveSend
{
    std::string character_player_character_id;
    int material_id = 0;
};

struct CharacterReply
{
    // What the character has become.
    static const required_members::Places& RequiredMembers();

    PacketObjectDataCharacter character;
};

struct CharacterSphereSend
{
    std::vector<int> positions; // In opening order.
    bool is_coin = false;
    std::string character_player_character_id;
};

struct CharacterLuckSend
{
    std::string character_player_character_id;
    int count = 0;
};

struct CharacterHeroPointSend
{
    int amount = 0;
    std::string character_player_character_id;
};

struct HeroPointReply
{
    int hero_point = 0;
};

// Names the material by number as well as the amount, unlike CharacterHeroPointSend, which gives
// just an amount and a character.
struct DuplicatePointSend
{
    int amount = 0;
    std::string character_player_character_id;
    int master_character_duplicate_point_material_id = 0;
};

// The member field is a list despite its singular name. Its elements have the same type as those
// of PartyListReply, so they can be sent back without conversion.
struct PartySetSend
{
    int party_number = 0;
    std::vector<PacketObjectDataParty> member;
};

struct PartyNumberSend
{
    int party_number = 0;
};

struct PartyListReply
{
    std::vector<PacketObjectDataParty> parties;
};

struct CharacterListSend
{
    std::vector<std::string> player_character_ids;
};

struct CharacterListReply
{
    // Each character as the game keeps it.
    static const required_members::Places& RequiredMembers();

    std::vector<PacketObjectDataCharacter> characters;
};

struct SecretNoteListReply
{
    std::vector<PacketObjectDataSecretNote> secret_note_list;
};

// Opening gives a level as well as a position, while SecretNoteChangeSend gives the position
// alone.
struct SecretNoteOpenSend
{
    std::string character_player_character_id;
    int level = 0;
    int position = 0;
};

struct SecretNoteChangeSend
{
    std::string character_player_character_id;
    int position = 0;
};

struct TacticsData
{
    std::string character_player_character_id;
    int selected_command = 0;
    int selected_skill = 0;
};

struct TacticsListReply
{
    std::vector<TacticsData> tactics_list;
};

struct OpenLimitbreakListReply
{
    std::vector<int> identity_ids;
};

// The place is stored beside the character, so a reader of party_info should go by position and
// not by the order of the list.
struct FixedPartyDetail
{
    int position = 0;
    PacketObjectDataCharacter detail;
};

struct FixedPartyListReply
{
    // Each member of the given party as it fights, in its place, with what it wears.
    static const required_members::Places& RequiredMembers();

    std::vector<FixedPartyDetail> party_info;
    std::vector<PacketObjectDataEquipment> equipment;
};

} // namespace api
