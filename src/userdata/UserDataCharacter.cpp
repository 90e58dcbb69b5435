/*
 * Works out a character's statistics and ailments from its growth, its equipment and the master
 * tables, and answers questions about its skills, abilities and loadout. CalculateStatus resets
 * the derived parts, then adds the share of one piece after another; Total() combines the stored
 * parts on demand. It therefore has to run again after the equipment or the growth values change.
 * Facts such as job, race and rarity are not stored but looked up by character_id, so they follow
 * an evolution by themselves.
 */
#include "userdata/UserDataCharacter.h"

#include "masterdata/MasterDataTables.h"
#include "masterdata/tables/CharacterTables.h"
#include "masterdata/tables/ItemTables.h"
#include "masterdata/tables/SkillTables.h"
#include "net/api/records/RecordLists.h"

namespace user_data_character
{

// Rates are whole numbers per ten thousand: 2500 stands for 25 percent.
constexpr float PerTenThousand = 0.0001f;

// The passive effects that raise a statistic, by a flat amount and by a rate.
struct StatusEffects
{
    // A pointer to member, so that one loop can serve the four statistics.
    UserDataCharacterStatus UserDataCharacter::* Status;
    int FlatEffectId;
    int RateEffectId;
};

// A statistic is raised only by the two effect ids in its row. Effect 37 adds a flat amount to
// defence, for example, and effect 38 adds to its rate.
constexpr StatusEffects Statuses[] = {
    {&UserDataCharacter::hp, 1, 2},
    {&UserDataCharacter::atk, 3, 4},
    {&UserDataCharacter::magic, 5, 6},
    {&UserDataCharacter::defence, 37, 38},
};

// The result can be null for an id without a row, so callers test it before use.
Shared<MasterDataCharacterRow> RowOf(int characterId)
{
    return MasterDataTables::Current().CharacterData().GetData(characterId);
}

// Adds one skill to the running sums of the statistic that its effect belongs to. A skill without
// a master row, or with an effect that Statuses does not list, changes nothing.
void AddPassive(UserDataCharacter& character, const UserDataPassiveSkill& skill)
{
    const auto row = MasterDataTables::Current().PassiveSkillData().GetData(skill.skill_id);
    if (!row)
        return;
    for (const auto& [status, flatEffectId, rateEffectId] : Statuses)
    {
        if (row->effect_id == flatEffectId)
            (character.*status).passive_add += skill.effect_value;
        else if (row->effect_id == rateEffectId)
            (character.*status).passive_per_add += skill.effect_value;
    }
}

// Keeps one entry per ailment type. Two pieces with values 10 and 15 for the same type leave a
// single entry of 25.
void AddAilment(std::vector<UserDataAilment>& ailments, StateID::STATE type, int value)
{
    if (auto* held = records::Locate(ailments, &UserDataAilment::AilmentType, type))
        held->AilmentValue += value;
    else
        ailments.push_back({type, value});
}

// Overwrites the whole record in place when the position is taken, so the list keeps its order and
// length; otherwise the record goes to the end.
template <class T>
void PutAtPosition(std::vector<T>& slots, const T& added)
{
    if (T* held = records::Locate(slots, &T::position, added.position))
        *held = added;
    else
        slots.push_back(added);
}

} // namespace user_data_character

// Adds up the flat parts first and then applies the summed rates once, so rates add to one another
// and do not compound. With growth and foundation at 120, equipment at 30 and a rate of 5000, the
// result is 150 * 1.5 = 225. The server's total plays no part.
int UserDataCharacterStatus::Total() const
{
    const auto sum = static_cast<float>(CharacterTotal() + ability_add + equipment_add + passive_add);
    const auto rate = static_cast<float>(passive_per_add + ability_per_add);
    return engine::ToInt(sum * (rate * user_data_character::PerTenThousand + 1.0f));
}

void UserDataCharacter::CalculateStatus(const UserDataEquipments& equipments)
{
    using namespace user_data_character;
    // Keeps only growth, foundation and the server's figure, and sets the other parts to 0.
    // Without this a second call would count the equipment twice.
    for (UserDataCharacterStatus* status : {&hp, &atk, &defence, &magic})
        *status = UserDataCharacterStatus(status->rune_add, status->foundation, status->total);
    ailments.clear();

    for (const auto& piece : equipments)
    {
        // The list may have gaps.
        if (!piece)
            continue;
        const auto row = MasterDataTables::Current().EquipmentData().GetData(piece->equipment_id, true);
        if (!row)
        {
            Log::Warning("Equipment ID:{} is not found.", piece->equipment_id);
            // An unknown piece is left out as a whole: its passive skills and ailment do not count
            // either.
            continue;
        }

        hp.equipment_add += row->hp;
        atk.equipment_add += row->atk;
        defence.equipment_add += row->defence;
        magic.equipment_add += row->magic;
        for (const auto& skill : piece->passive_skills)
            AddPassive(*this, skill);
        // An id of 0 means that the piece inflicts no ailment.
        if (row->status_ailment_id != 0)
            AddAilment(ailments, row->StatusAilment(), row->status_ailment_value);
    }
}

int UserDataCharacter::job_type_id() const
{
    const auto row = user_data_character::RowOf(character_id);
    return row ? row->job_type_id() : 0;
}

int UserDataCharacter::race_id() const
{
    const auto row = user_data_character::RowOf(character_id);
    return row ? row->race_id() : 0;
}

int UserDataCharacter::rare() const
{
    const auto row = user_data_character::RowOf(character_id);
    return row ? row->rare : 0;
}

bool UserDataCharacter::IsExistNextEvolution() const
{
    return static_cast<bool>(MasterDataTables::Current().GetEvolvedCharacter(character_id));
}

std::vector<UserDataActiveSkill> UserDataCharacter::SortedActiveSkills() const
{
    return records::Sorted(active_skills, &UserDataActiveSkill::position);
}

std::vector<UserDataAbility> UserDataCharacter::SortedAbility() const
{
    return records::Sorted(abilities, &UserDataAbility::position);
}

void UserDataCharacter::AddAbility(const UserDataAbility& ability)
{
    user_data_character::PutAtPosition(abilities, ability);
}

void UserDataCharacter::AddActiveSkill(const UserDataActiveSkill& skill)
{
    user_data_character::PutAtPosition(active_skills, skill);
}

bool UserDataCharacter::HasAbility(int abilityId) const
{
    return records::Locate(abilities, &UserDataAbility::ability_id, abilityId) != nullptr;
}

bool UserDataCharacter::HasSkill(int skillId) const
{
    return records::Locate(active_skills, &UserDataActiveSkill::skill_id, skillId) != nullptr;
}

// Builds a new piece at each call and adds it to no list. Its own id stays empty, but it names
// this character as the wearer. If the character has no master row, equipment_id stays 0.
Shared<UserDataEquipment> UserDataCharacter::MakeDefaultWeapon() const
{
    const auto weapon = New<UserDataEquipment>();
    weapon->character_player_character_id = id;
    weapon->is_equiped = true;
    weapon->position = EQUIPMENT_POSITION::WEAPON;
    if (const auto row = user_data_character::RowOf(character_id))
        weapon->equipment_id = row->default_weapon_id;
    if (const auto row = MasterDataTables::Current().EquipmentData().GetData(weapon->equipment_id))
        weapon->rare = row->rare;
    return weapon;
}

Shared<UserDataCharacter> FindCharacter(const UserDataCharacters& characters, const std::string& id)
{
    return records::Find(characters, &UserDataCharacter::id, id);
}

// Sorts the worn pieces by position and puts a default weapon in front if none is worn. A
// character who wears only an ornament gets two pieces back, the weapon first.
UserDataEquipments LoadoutOf(const UserDataCharacters& characters, const UserDataEquipments& equipments,
                             const std::string& characterId)
{
    auto worn = records::Sorted(EquipmentsWornBy(equipments, characterId), &UserDataEquipment::position);
    // Looks at the front piece alone, which relies on WEAPON sorting before the other positions
    // that can be worn.
    if (worn.empty() || worn.front()->position != EQUIPMENT_POSITION::WEAPON)
    {
        // For an id that is not in the list no weapon can be made, and the pieces found are
        // returned as they are.
        if (const auto character = FindCharacter(characters, characterId))
            worn.insert(worn.begin(), character->MakeDefaultWeapon());
    }
    return worn;
}
