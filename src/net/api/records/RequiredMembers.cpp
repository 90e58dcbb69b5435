/*
 * Builds lists of member paths by putting a common prefix before fixed names and joining the
 * parts. The larger sets are made from smaller ones, so a place added to Fighter is also required
 * by OwnCharacter. The paths are plain strings that the compiler does not compare with the
 * records, so renaming a reflected member means changing it here as well.
 */
#include "net/api/records/RequiredMembers.h"

namespace required_members
{

namespace
{
// Adds no separator, so `at` must be empty or end in a dot: "characters[]." and "id" give
// "characters[].id".
Places Under(const std::string& at, std::initializer_list<const char*> members)
{
    Places places;
    for (const char* member : members)
        places.push_back(at + member);
    return places;
}
} // namespace

Places Fighter(const std::string& at)
{
    Places places =
        Under(at, {"id", "character.character_id", "character.level", "character.add_luck", "is_break", "skill",
                   "skill[].skill_id", "skill[].position", "ability[].ability_id", "ability[].position"});
    // Adds 4 x 2 = 8 places to the 10 above, such as "characters[].character.hp.add". The status
    // record's total is not among them.
    for (const char* status : {"hp", "atk", "defence", "magic"})
    {
        for (const char* part : {".add", ".foundation"})
            places.push_back(at + "character." + status + part);
    }
    return places;
}

Places OwnCharacter(const std::string& at)
{
    return Joined({Fighter(at), Under(at, {"character.total_exp", "character.add_hero_point",
                                           "character.duplicate_point.current", "character.duplicate_point.total",
                                           "sphere.sphere_status", "limitbreak_sphere.sphere_status"})});
}

Places Equipment(const std::string& at)
{
    return Under(at, {"equipment.equipment_id", "equipment.character_player_character_id", "skills",
                      "skills[].skill_id", "skills[].effect_value"});
}

// Copies the parts in the order given and keeps duplicates. No parts, or only empty ones, give an
// empty list.
Places Joined(std::initializer_list<Places> parts)
{
    Places places;
    for (const Places& part : parts)
        places.insert(places.end(), part.begin(), part.end());
    return places;
}

} // namespace required_members
