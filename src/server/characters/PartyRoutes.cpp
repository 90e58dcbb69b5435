/*
 * Keeps the player's parties, the helper and the arena tactics. A party has no object of its own:
 * it is the group of slots that share a number in one flat list, so its size is found by counting.
 * SetParties checks a whole new list before it replaces the old one, and SetNumber relies on the
 * stored list when it switches parties. Tactics are stored apart, with at most one entry added per
 * character.
 */
#include "core/Defines.h"
#include "server/core/Router.h"
#include "server/players/Belongings.h"

#include <algorithm>
#include <set>

namespace server
{
namespace party_routes
{

void RequirePartyNumber(int number)
{
    Require(number >= 1 && number <= DEFINES::PLAYER_MAX_PARTY, code::NotAllowed, "There is no such party.");
}

// Counts entries without looking at their positions. A full count means a filled party only
// because SetParties has already refused positions that are out of range or named twice.
int MembersOf(const std::vector<PacketObjectDataParty>& slots, int number)
{
    return static_cast<int>(std::ranges::count(slots, number, &PacketObjectDataParty::number));
}

// As the game's own editor has it: every party is full or empty, and the first and the one in use are full.
void RequireCompleteParties(const std::vector<PacketObjectDataParty>& slots, int current)
{
    for (int number = 1; number <= DEFINES::PLAYER_MAX_PARTY; ++number)
    {
        const int members = MembersOf(slots, number);
        Require(members == 0 || members == DEFINES::PLAYER_PARTY_MEMBER_COUNT, code::NotAllowed,
                "A party is neither full nor empty.");
    }
    // The current number must be in range before this is called. When it is 1, both halves ask the
    // same thing.
    Require(MembersOf(slots, 1) == DEFINES::PLAYER_PARTY_MEMBER_COUNT &&
                MembersOf(slots, current) == DEFINES::PLAYER_PARTY_MEMBER_COUNT,
            code::NotAllowed, "The first party and the one in use must be full.");
}

void SetNumber(Call& call, const api::PartyNumberSend& send)
{
    RequirePartyNumber(send.party_number);
    // Checked against the stored parties, so a party must have been saved full before it can be
    // chosen.
    Require(MembersOf(call.Me().Parties, send.party_number) == DEFINES::PLAYER_PARTY_MEMBER_COUNT, code::NotAllowed,
            "That party is not full.");
    call.Me().Account.party_number = send.party_number;
}

void SetParties(Call& call, const api::PartySetSend& send)
{
    // Both sets are keyed by party number as well, so the rule holds within a party: a character
    // may stand in parties 1 and 2, but not twice in 1.
    std::set<std::pair<int, int>> slots;
    std::set<std::pair<int, std::string>> members;
    for (const PacketObjectDataParty& slot : send.member)
    {
        RequirePartyNumber(slot.number);
        Require(slot.position >= 1 && slot.position <= DEFINES::PLAYER_PARTY_MEMBER_COUNT, code::NotAllowed,
                "There is no such position.");
        const std::string& characterId = OwnedCharacter(call.Me(), slot.character_player_character_id).id;
        // emplace reports false when the pair is already there, which makes the insertion itself
        // the test for duplicates.
        Require(slots.emplace(slot.number, slot.position).second && members.emplace(slot.number, characterId).second,
                code::NotAllowed, "A position or a member is named twice.");
    }
    RequirePartyNumber(send.party_number);
    RequireCompleteParties(send.member, send.party_number);
    // The list is replaced whole, so a party that the request leaves out becomes empty. List and
    // number are written together, after all the checks, which keeps the party in use a full one.
    call.Me().Parties = send.member;
    call.Me().Account.party_number = send.party_number;
}

void SetHelper(Call& call, const api::CharacterId& send)
{
    // The lookup serves as the ownership check; what is stored is the id of the character found.
    call.Me().Account.helper_character_player_character_id =
        OwnedCharacter(call.Me(), send.character_player_character_id).id;
}

api::PartyListReply List(Call& call)
{
    return {call.Me().Parties};
}

// The commands of the arena's tactics run from 0, the computer's own choice, to this.
constexpr int LastTacticsCommand = 8;

api::TacticsListReply TacticsList(Call& call)
{
    return {records::Map(call.Me().Characters, [&](const PacketObjectDataCharacter& character) {
        // The reply has an entry for every character the player owns. One without stored tactics
        // gets an entry that holds just its id, and nothing is saved for it.
        const auto* chosen =
            records::Locate(call.Me().Tactics, &api::TacticsData::character_player_character_id, character.id);
        return chosen ? *chosen : api::TacticsData{character.id};
    })};
}

void ChangeTactics(Call& call, const api::TacticsData& send)
{
    const PacketObjectDataCharacter& character = OwnedCharacter(call.Me(), send.character_player_character_id);
    const std::string& characterId = character.id;
    // The skill is a place in the character's own list of skills, from 1; 0 chooses none.
    Require(send.selected_command >= 0 && send.selected_command <= LastTacticsCommand && send.selected_skill >= 0 &&
                send.selected_skill <= std::ssize(character.skill),
            code::BadRequest, "There is no such tactics.");
    // Removing the old entry before adding the new one keeps a single entry per character, which
    // the lookup in TacticsList depends on. With 4 skills, the check above admits skill choices
    // from 0 to 4.
    std::erase_if(call.Me().Tactics,
                  [&](const auto& tactics) { return tactics.character_player_character_id == characterId; });
    call.Me().Tactics.push_back(send);
}

} // namespace party_routes

void AddPartyRoutes(Router& router)
{
    using namespace party_routes;
    router.Add("/api/party/set", SetParties);
    router.Add("/api/party/set_number", SetNumber);
    router.Add("/api/party/set_helper", SetHelper);
    router.Add("/api/party/list", List);
    router.Add("/api/character/tactics_list", TacticsList);
    router.Add("/api/character/tactics_change", ChangeTactics);
}

} // namespace server
