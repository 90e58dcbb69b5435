#pragma once

#include "masterdata/enums/JobType.h"
#include "masterdata/enums/RaceID.h"
#include "masterdata/enums/StateID.h"
#include "userdata/UserDataEquipment.h"

// One statistic of a character, by where its parts come from.
class UserDataCharacterStatus
{
public:
    int rune_add = 0; // Gained by growth.
    int equipment_add = 0;
    int passive_add = 0;
    int passive_per_add = 0; // Per ten thousand.
    int ability_add = 0;
    int ability_per_add = 0;
    int foundation = 0;
    int total = 0; // The server's figure; the game goes by Total().

    UserDataCharacterStatus() = default;
    UserDataCharacterStatus(int runeAdd, int base, int serverTotal)
        : rune_add(runeAdd), foundation(base), total(serverTotal)
    {
    }

    int CharacterTotal() const { return rune_add + foundation; }
    int Total() const;
    // What equipment and its skills add.
    int Add() const { return Total() - CharacterTotal(); }
};

class UserDataAbility
{
public:
    std::string character_player_character_id;
    int ability_id = 0;
    int position = 0;
};

class UserDataActiveSkill
{
public:
    std::string character_player_character_id;
    int skill_id = 0;
    int position = 0;
};

// An ailment that a character's equipment inflicts.
class UserDataAilment
{
public:
    StateID::STATE AilmentType = StateID::NONE;
    int AilmentValue = 0;
};

// One character, owned by the player or lent by somebody else.
class UserDataCharacter
{
public:
    UserDataCharacterStatus atk;
    int character_id = 0;
    UserDataCharacterStatus defence;
    int exp = 0;
    UserDataCharacterStatus hp;
    int level = 0;
    UserDataCharacterStatus magic;
    std::string id;
    int luck = 0;
    int hero_point = 0;
    std::vector<UserDataActiveSkill> active_skills;
    std::vector<UserDataAbility> abilities;
    std::vector<UserDataAilment> ailments;
    std::vector<bool> spheres; // By board position, so entry 0 is unused.
    std::vector<bool> limitbreak_spheres;
    int duplicate_point_current = 0;
    int duplicate_point_total = 0;
    bool is_break = false;
    int64_t CreatedAtTick = 0;
    bool IsHelper = false;
    bool IsNotMyCharacter = false;

    // Works out the equipment's share of the four statistics, and its ailments.
    void CalculateStatus(const UserDataEquipments& equipments);

    // Read from the master rows; 0 when there are none.
    int job_type_id() const;
    JOB_TYPE JobType() const { return static_cast<JOB_TYPE>(job_type_id()); }
    int race_id() const;
    RaceID::PL Race() const { return static_cast<RaceID::PL>(race_id()); }
    int rare() const;
    bool IsExistNextEvolution() const;

    std::vector<UserDataActiveSkill> SortedActiveSkills() const;
    std::vector<UserDataAbility> SortedAbility() const;
    // These two replace what holds the same position.
    void AddAbility(const UserDataAbility& ability);
    void AddActiveSkill(const UserDataActiveSkill& skill);
    bool HasAbility(int abilityId) const;
    bool HasSkill(int skillId) const;

    // The weapon that the character holds while none is equipped.
    Shared<UserDataEquipment> MakeDefaultWeapon() const;
};

using UserDataCharacters = std::vector<Shared<UserDataCharacter>>;

// The character with this id, or none. The list may have gaps.
Shared<UserDataCharacter> FindCharacter(const UserDataCharacters& characters, const std::string& id);
// What a character wears, by position, led by its default weapon when it holds no other.
UserDataEquipments LoadoutOf(const UserDataCharacters& characters, const UserDataEquipments& equipments,
                             const std::string& characterId);
