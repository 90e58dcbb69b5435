/*
 * Builds a player's account, party and characters from a list of members, and derives levels,
 * ranks and statistics from experience. Experience is the source: setting a level means adding up
 * to its threshold from zero, and each gain works out the level and the four foundations again
 * from the tables. Bonuses are kept apart from the foundations, so levelling does not wipe them.
 * Equipment belongs to the player and is linked by character id; only a copy of a character
 * gathers it.
 */
#include "server/players/Roster.h"

#include "core/Defines.h"
#include "masterdata/tables/CharacterTables.h"
#include "masterdata/tables/ItemTables.h"
#include "server/players/Belongings.h"
#include "server/players/Stamina.h"

namespace server
{
namespace roster
{

// Statistics are looked up by the form's identity_id, so forms that share one grow alike.
const CharacterRow& GrowthOf(const ServerTables& tables, const PacketObjectDataCharacter& character)
{
    return Found(records::Locate(tables.Characters, &CharacterRow::identity_id, FormOf(character).identity_id),
                 "The character has no statistics.");
}

// Level 1 gives the base alone, and the growth is cut to a whole number: base 100 with 2.5 per
// level makes 107 at level 4.
void SetFoundation(PacketObjectDataStatus& status, const Growth& growth, int level)
{
    status.foundation = growth.base + static_cast<int>(growth.per_level * static_cast<float>(level - 1));
    status.total = status.foundation + status.add;
}

void Wear(const Call& call, Player& player, const std::string& characterId, const std::vector<int>& equipmentIds)
{
    // Ornaments take rising positions in the order of the list, while a weapon uses up none of
    // them.
    int ornamentPosition = static_cast<int>(EQUIPMENT_POSITION::ORNAMENT1);
    for (const int equipmentId : equipmentIds)
    {
        PacketObjectDataEquipmentBody& piece = AddEquipment(player, equipmentId, call.Now).equipment;
        const bool isWeapon = Master().EquipmentData().GetData(equipmentId)->EquipmentType() == EQUIPMENT_TYPE::WEAPON;
        piece.character_player_character_id = characterId;
        piece.is_equiped = true;
        piece.position = isWeapon ? static_cast<int>(EQUIPMENT_POSITION::WEAPON) : ornamentPosition++;
    }
}

} // namespace roster

Player MakePlayer(const Call& call, const std::string& id, int64_t shortId, const std::string& name,
                  const std::vector<Member>& members)
{
    Player player;
    PacketObjectDataPlayer& account = player.Account;
    account.id = id;
    account.short_id = shortId;
    account.name = name;
    account.title = call.Tables.Start.title;
    account.rank = 1;
    account.max_rank = Master().GetMaxRank();
    account.party_number = 1;
    account.max_equipment = call.Tables.Start.max_equipment;
    account.dungeon_stamina = FullStamina;

    for (const Member& member : members)
    {
        const std::string characterId = AddCharacter(call, player, member).id;
        // Positions follow the slots already filled, so they start at 1; a member past the limit
        // is still owned but joins no party.
        if (const int position = static_cast<int>(player.Parties.size()) + 1;
            position <= DEFINES::PLAYER_PARTY_MEMBER_COUNT)
            player.Parties.push_back({characterId, account.party_number, position});
    }
    if (!player.Characters.empty())
        account.helper_character_player_character_id = player.Characters.front().id;
    return player;
}

PacketObjectDataCharacter& AddCharacter(const Call& call, Player& player, const Member& member)
{
    PacketObjectDataCharacter& character = player.Characters.emplace_back();
    character.id = NewId(player, 'c');
    character.character.character_id = member.character_id;
    character.character.created_at = call.Now.ToString();
    character.sphere.sphere_status = std::string(DEFINES::PLAYER_SPHERE_MAX, '0');
    character.limitbreak_sphere = character.sphere;
    // Needs character_id to be set already, since the form's curve and its growth are both found
    // through it.
    SetCharacterLevel(call.Tables, character, member.level);

    const CharacterRow& growth = roster::GrowthOf(call.Tables, character);
    // A member without skills of its own gets those of the growth row; the size before each push
    // numbers them 1, 2, 3.
    for (const int skillId : member.skill_ids.empty() ? growth.skill_ids : member.skill_ids)
        character.skill.push_back({character.id, skillId, static_cast<int>(character.skill.size()) + 1});
    for (const int abilityId : growth.ability_ids)
        character.ability.push_back({character.id, abilityId, static_cast<int>(character.ability.size()) + 1});
    roster::Wear(call, player, character.id, member.equipment_ids);
    return character;
}

const MasterDataCharacterRow& FormOf(const PacketObjectDataCharacter& character)
{
    return Found(Master().CharacterData().GetData(character.character.character_id), "There is no such character.");
}

void AddCharacterExp(const ServerTables& tables, PacketObjectDataCharacter& character, int exp)
{
    PacketObjectDataCharacterBody& body = character.character;
    const int curve = FormOf(character).level_category;
    const auto cap = Master().GetCharacterLevelByLevel(curve, Master().GetCharacterLevelMaxLevel(curve));
    AddUpTo(body.total_exp, exp, cap->total_exp);

    // The last row of this curve whose threshold is reached gives the level, and what is left over
    // is exp: with thresholds 0, 100 and 250, a total of 180 is level 2 with 80.
    const auto reached = LastRow(Master().CharacterLevel(), [&](const auto& row) {
        return row.level_category == curve && row.total_exp <= body.total_exp;
    });
    body.level = reached->level;
    body.exp = body.total_exp - reached->total_exp;

    const CharacterRow& growth = roster::GrowthOf(tables, character);
    roster::SetFoundation(body.hp, growth.hp, body.level);
    roster::SetFoundation(body.atk, growth.atk, body.level);
    roster::SetFoundation(body.defence, growth.defence, body.level);
    roster::SetFoundation(body.magic, growth.magic, body.level);
}

void SetCharacterLevel(const ServerTables& tables, PacketObjectDataCharacter& character, int level)
{
    const int curve = FormOf(character).level_category;
    level = std::clamp(level, 1, Master().GetCharacterLevelMaxLevel(curve));
    // From zero, adding the level's threshold lands exactly on that level, so this can lower a
    // character as well as raise it.
    character.character.total_exp = 0;
    AddCharacterExp(tables, character, Master().GetCharacterLevelByLevel(curve, level)->total_exp);
}

// Both move together to keep total equal to foundation plus add.
void RaiseStatus(PacketObjectDataStatus& status, int amount)
{
    status.add += amount;
    status.total += amount;
}

void AddRankExp(Player& player, int exp)
{
    PacketObjectDataPlayer& account = player.Account;
    // Refreshed first, because the cap on rank experience is read at this rank; total_exp is added
    // without that cap.
    account.max_rank = Master().GetMaxRank();
    AddUpTo(account.total_exp, exp);
    AddUpTo(account.total_rank_exp, exp, Master().GetRankByRank(account.max_rank)->total_exp);
    account.rank =
        LastRow(Master().Rank(), [&](const auto& row) { return row.total_exp <= account.total_rank_exp; })->rank;
}

PacketObjectDataCharacter Describe(const Player& player, const PacketObjectDataCharacter& character)
{
    // Worn pieces are added to a copy, so they do not get into the player's own record.
    PacketObjectDataCharacter described = character;
    for (const auto& piece : player.Equipments)
    {
        if (piece.equipment.character_player_character_id == character.id)
            described.equipment.push_back(piece.equipment);
    }
    return described;
}

} // namespace server
