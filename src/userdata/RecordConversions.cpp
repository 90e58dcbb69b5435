/*
 * Turns server records into the client's character and equipment objects. OwnCharacter and
 * OwnEquipment copy the fields across; the variants for somebody else's records call them first
 * and then adjust the result, so a field added to the former reaches both. A character leaves
 * OwnCharacter without the share of its equipment. OthersCharacter works that share out at once,
 * while for an own character the caller has to run CalculateStatus once the equipment is known.
 */
#include "userdata/RecordConversions.h"

#include "core/Defines.h"

namespace convert
{
namespace record_conversions
{

// The arguments go by position: add becomes rune_add, foundation the base and total the server's
// figure. The equipment, passive and ability parts start at 0.
UserDataCharacterStatus Status(const PacketObjectDataStatus& data)
{
    return {data.add, data.foundation, data.total};
}

// Positions that the text is too short for are closed.
std::vector<bool> Spheres(std::string_view status)
{
    // One entry more than the highest position, so that a board position serves directly as the
    // index.
    std::vector<bool> spheres(DEFINES::PLAYER_SPHERE_MAX + 1);
    // The text counts from 0 and the board from 1: "101" opens positions 1 and 3. Text beyond the
    // last position is ignored.
    for (size_t position = 1; position < spheres.size() && position <= status.size(); ++position)
        spheres[position] = status[position - 1] != '0';
    return spheres;
}

} // namespace record_conversions

Shared<UserDataCharacter> OwnCharacter(const PacketObjectDataCharacter& data, bool allSpheresClosed)
{
    using namespace record_conversions;
    const PacketObjectDataCharacterBody& body = data.character;
    const auto character = New<UserDataCharacter>();
    character->id = data.id;
    character->character_id = body.character_id;
    character->hp = Status(body.hp);
    character->atk = Status(body.atk);
    character->defence = Status(body.defence);
    character->magic = Status(body.magic);
    character->level = body.level;
    character->exp = body.total_exp;
    character->luck = body.luck();
    character->hero_point = body.add_hero_point;
    for (const auto& skill : data.skill)
        character->active_skills.push_back({skill.character_player_character_id, skill.skill_id, skill.position});
    for (const auto& ability : data.ability)
        character->abilities.push_back({ability.character_player_character_id, ability.ability_id, ability.position});
    // An empty text leaves both boards at full size with each position closed, so lookups by
    // position still work.
    character->spheres = Spheres(allSpheresClosed ? "" : data.sphere.sphere_status);
    character->limitbreak_spheres = Spheres(allSpheresClosed ? "" : data.limitbreak_sphere.sphere_status);
    character->duplicate_point_current = body.duplicate_point.current;
    character->duplicate_point_total = body.duplicate_point.total;
    character->is_break = data.is_break;
    character->CreatedAtTick = body.CreatedAt().Ticks;
    return character;
}

Shared<UserDataEquipment> OwnEquipment(const PacketObjectDataEquipment& data)
{
    const PacketObjectDataEquipmentBody& body = data.equipment;
    const auto piece = New<UserDataEquipment>();
    piece->id = body.id;
    piece->equipment_id = body.equipment_id;
    piece->character_player_character_id = body.character_player_character_id;
    piece->position = static_cast<EQUIPMENT_POSITION>(body.position);
    piece->rare = body.rare;
    piece->is_equiped = body.is_equiped;
    piece->is_bookmark = body.is_bookmark;
    piece->CreatedAtTick = body.CreatedAt().Ticks;
    for (const auto& skill : data.skills)
        piece->passive_skills.push_back(
            {skill.id, skill.equipment_player_equipment_id, skill.skill_id, skill.effect_value, skill.synthesis_count});
    // Has to follow the loop, since it orders the skills that are already in the list.
    piece->SortPassives();
    return piece;
}

Shared<UserDataCharacter> OthersCharacter(const PacketObjectDataCharacter& data, const UserDataEquipments& equipments,
                                          bool allSpheresClosed)
{
    const auto character = OwnCharacter(data, allSpheresClosed);
    character->IsNotMyCharacter = true;
    character->CreatedAtTick = 0;
    // The wearer is matched by data.id, the player's character id, and not by the master id in
    // character_id.
    character->CalculateStatus(EquipmentsWornBy(equipments, data.id));
    return character;
}

Shared<UserDataEquipment> OthersEquipment(const PacketObjectDataEquipment& data)
{
    const auto piece = OwnEquipment(data);
    piece->CreatedAtTick = 0;
    return piece;
}

const PacketObjectDataCharacter& ShownCharacter(const std::vector<PacketObjectDataCharacter>& characters)
{
    // Static, because a reference to it is returned and must outlive the call. A reference to a
    // real entry lasts only as long as the caller's list does.
    static const PacketObjectDataCharacter Blank;
    return characters.empty() ? Blank : characters.front();
}

} // namespace convert
