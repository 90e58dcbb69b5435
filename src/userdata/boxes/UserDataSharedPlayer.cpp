/*
 * Builds the record of another player from a packet, and then the views that screens read.
 * UserDataSharedUser converts equipment, characters and party in that order; UserDataSharedPlayer
 * takes over the results and answers lookups by character id. Those lookups all go through
 * AllCharacters, so the helper and the party are searched together.
 */
#include "userdata/boxes/UserDataSharedPlayer.h"

#include "net/api/records/RecordLists.h"
#include "userdata/RecordConversions.h"

void UserDataSharedUser::UpdateData(const PacketObjectDataSharedPlayer& data, bool follow, bool isHelper,
                                    bool isFollowRecommend, bool isSuddenMulti)
{
    player->id = data.player_id;
    player->name = data.player_name;
    player->rank = data.player_rank;
    player->short_id = data.player_short_id;
    player->helper_character_player_character_id = data.helper_character_player_character_id;
    PlayerLoginAt = data.PlayerLoginAt();
    IsRanker = data.is_ranker;
    IsFollow |= follow;
    IsHelper |= isHelper;
    IsFollowRecommend |= isFollowRecommend;

    // Equipment has to be rebuilt before the characters, because their conversion below is given
    // this list.
    equipments.clear();
    for (const auto& piece : data.equipments)
    {
        // Only pieces worn by a character in the same packet are kept.
        if (records::Locate(data.characters, &PacketObjectDataCharacter::id,
                            piece.equipment.character_player_character_id))
            equipments.push_back(convert::OthersEquipment(piece));
    }

    const auto characters = records::Map(data.characters, [&](const auto& character) {
        return convert::OthersCharacter(character, equipments, isSuddenMulti);
    });
    helper_character = FindCharacter(characters, data.helper_character_player_character_id);
    // Every slot starts out null, so one whose character is not in the packet stays empty rather
    // than shifting the others.
    party_characters.assign(data.party.size(), nullptr);
    for (const auto& slot : data.party)
    {
        const auto member = FindCharacter(characters, slot.character_player_character_id);
        // Positions count from 1: with three party entries, positions 1 to 3 go to indexes 0 to 2,
        // and a position of 0 or 4 is ignored.
        if (member && slot.position >= 1 && slot.position <= std::ssize(party_characters))
            party_characters[slot.position - 1] = member;
    }
}

void UserDataSharedUser::UpdateData(const PacketObjectDataSharedPlayer& data, bool follow, bool isHelper,
                                    bool isFollowRecommend, bool isSuddenMulti, int helperOrder)
{
    // The other overload leaves HelperOrder alone, so an update without an order keeps the last
    // one.
    HelperOrder = helperOrder;
    UpdateData(data, follow, isHelper, isFollowRecommend, isSuddenMulti);
}

void UserDataSharedPlayer::UpdateData(const UserDataSharedUser& user)
{
    // Fills the part that both kinds of view have; the fields set below keep their defaults in a
    // view made by UpdateSuddenlyData alone.
    UpdateSuddenlyData(user);
    HelperCharacter = user.helper_character;
    // The helper may be null, when the packet names a character that it does not contain.
    if (HelperCharacter)
        HelperCharacter->IsHelper = true;
    PlayerLoginAt = user.PlayerLoginAt;
    IsFollow = user.IsFollow;
    IsRanker = user.IsRanker;
    HelperOrder = user.HelperOrder;
}

void UserDataSharedPlayer::UpdateSuddenlyData(const UserDataSharedUser& user)
{
    Player = user.player;
    PartyCharacters = user.party_characters;
    Equipments = user.equipments;
}

UserDataCharacters UserDataSharedPlayer::AllCharacters() const
{
    UserDataCharacters all = PartyCharacters;
    // The helper goes in even when null, and the next step removes it along with the empty slots:
    // no helper and a party of A, null, B give A, B. Duplicates are not removed.
    all.insert(all.begin(), HelperCharacter);
    std::erase_if(all, [](const auto& character) { return !character; });
    return all;
}

Shared<UserDataCharacter> UserDataSharedPlayer::GetCharacter(const std::string& id) const
{
    return FindCharacter(AllCharacters(), id);
}

UserDataEquipments UserDataSharedPlayer::GetCharacterEquipments(const std::string& id) const
{
    // The equipment list covers all the characters, so the id is needed to pick out the pieces of
    // one.
    return LoadoutOf(AllCharacters(), Equipments, id);
}

std::vector<UserDataPassiveSkill> UserDataSharedPlayer::GetCharacterPassiveSkills(const std::string& id) const
{
    return PassiveSkillsOf(GetCharacterEquipments(id));
}
