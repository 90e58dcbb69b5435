/*
 * Declares the messages that change a player's equipment, characters and parties, and the lists
 * that read them back. Many changes answer with Empty, so the caller has to bring its own copy up
 * to date or ask for a list again. Where packet::Transaction is named, a request that is sent
 * again can be recognised as a repeat. Naming flags replaces the default set, so packet::Auth has
 * to be written with them.
 */
#pragma once

#include "net/api/ApiRequest.h"
#include "net/api/records/EditRecords.h"

class PacketObjectEquipmentSet : public ApiRequest<"/api/equipment/set", api::EquipmentSetSend, api::Empty>
{
};

class PacketObjectEquipmentReset : public ApiRequest<"/api/equipment/reset", api::EquipmentIds, api::Empty>
{
};

class PacketObjectEquipmentSynthesis
    : public ApiRequest<"/api/equipment/synthesis", api::EquipmentSynthesisSend, api::Empty>
{
};

/* A repeat after a lost answer is known by its transaction, so it need not count as a second sale.
   The record is the same EquipmentIds that the reset request sends, so only the class separates
   resetting pieces from selling them. */
class PacketObjectEquipmentSell
    : public ApiRequest<"/api/equipment/sell", api::EquipmentIds, api::Empty, packet::Auth | packet::Transaction>
{
};

class PacketObjectEquipmentBookmark
    : public ApiRequest<"/api/equipment/bookmark", api::EquipmentBookmarkSend, api::Empty>
{
};

/* Returns a CharacterReply, as breaking the limit does, so the caller can take the changed
   character from the answer. */
class PacketObjectCharacterEvolve
    : public ApiRequest<"/api/character/evolve", api::CharacterEvolveSend, api::CharacterReply>
{
};

/* This and PacketObjectCharacterLimitbreakSphere are the two requests here with packet::Slow. They
   also share CharacterSphereSend, so the path alone tells which kind of sphere is meant. */
class PacketObjectCharacterSphere : public ApiRequest<"/api/character/sphere", api::CharacterSphereSend, api::Empty,
                                                      packet::Auth | packet::Transaction | packet::Slow>
{
};

class PacketObjectCharacterBreakLimit
    : public ApiRequest<"/api/character/break_limit", api::CharacterId, api::CharacterReply>
{
};

class PacketObjectCharacterLimitbreakSphere
    : public ApiRequest<"/api/character/limitbreak_sphere", api::CharacterSphereSend, api::Empty,
                        packet::Auth | packet::Transaction | packet::Slow>
{
};

class PacketObjectCharacterLuck
    : public ApiRequest<"/api/character/luck", api::CharacterLuckSend, api::Empty, packet::Auth | packet::Transaction>
{
};

/* The path increments a value, so a repeat taken for a new request would add the points again; the
   transaction is what lets it be recognised. */
class PacketObjectCharacterHeroPoint
    : public ApiRequest<"/api/character/increment_hero_point", api::CharacterHeroPointSend, api::HeroPointReply,
                        packet::Auth | packet::Transaction>
{
};

/* Sends its own record but shares HeroPointReply with the request above, and needs the transaction
   for the same reason. */
class PacketObjectCharacterIncrementDuplicatePoint
    : public ApiRequest<"/api/character/increment_duplicate_point", api::DuplicatePointSend, api::HeroPointReply,
                        packet::Auth | packet::Transaction>
{
};

class PacketObjectCharacterList
    : public ApiRequest<"/api/character/list", api::CharacterListSend, api::CharacterListReply>
{
};

class PacketObjectCharacterSecretNoteList
    : public ApiRequest<"/api/character/secret_note_list", api::CharacterId, api::SecretNoteListReply>
{
};

class PacketObjectCharacterSecretNoteOpen
    : public ApiRequest<"/api/character/secret_note_open", api::SecretNoteOpenSend, api::Empty>
{
};

class PacketObjectCharacterSecretNoteChangeEquipment
    : public ApiRequest<"/api/character/secret_note_change_equipment", api::SecretNoteChangeSend, api::Empty>
{
};

class PacketObjectCharacterTacticsList : public ApiRequest<"/api/character/tactics_list", api::Empty,
                                                           api::TacticsListReply, packet::Auth | packet::Transaction>
{
};

/* Sends a TacticsData directly as its body, without a separate Send record around it. */
class PacketObjectCharacterTacticsChange : public ApiRequest<"/api/character/tactics_change", api::TacticsData,
                                                             api::Empty, packet::Auth | packet::Transaction>
{
};

class PacketObjectOpenLimitbreakList
    : public ApiRequest<"/api/character/open_limitbreak_list", api::Empty, api::OpenLimitbreakListReply>
{
};

class PacketObjectPartySet : public ApiRequest<"/api/party/set", api::PartySetSend, api::Empty>
{
};

class PacketObjectPartyNumberSet : public ApiRequest<"/api/party/set_number", api::PartyNumberSend, api::Empty>
{
};

/* Takes a CharacterId, not a party number: the helper is chosen as a character. */
class PacketObjectPartySetHelper : public ApiRequest<"/api/party/set_helper", api::CharacterId, api::Empty>
{
};

class PacketObjectPartyList : public ApiRequest<"/api/party/list", api::Empty, api::PartyListReply>
{
};

/* Sits under eventquest, not party, and is asked by QuestId, because these parties are fixed for a
   quest; PacketObjectPartyList sends nothing. */
class PacketObjectFixedPartyList
    : public ApiRequest<"/api/eventquest/fixed_party_list", api::QuestId, api::FixedPartyListReply>
{
};
