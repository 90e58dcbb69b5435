#pragma once

#include "core/Core.h"
#include "net/api/records/ApiEnums.h"

// One passive skill of one equipment piece.
class UserDataPassiveSkill
{
public:
    std::string id;
    std::string equipment_player_equipment_id;
    int skill_id = 0;
    int effect_value = 0;
    int synthesis_count = 0;
};

// One owned weapon or ornament.
class UserDataEquipment
{
public:
    std::string character_player_character_id; // The wearer, or empty.
    int equipment_id = 0;
    std::string id; // Empty for a default weapon, which nobody owns.
    bool is_equiped = false;
    bool is_bookmark = false;
    EQUIPMENT_POSITION position = EQUIPMENT_POSITION::NONE;
    int rare = 0;
    int64_t CreatedAtTick = 0;
    std::vector<UserDataPassiveSkill> passive_skills;

    // Read from the master row; 0 when there is none.
    int atk() const;
    int magic() const;
    int defence() const;
    int hp() const;
    /// Not called yet (both): the lists read the master row themselves; a card that shows one piece's kind would read
    /// these.
    int job_type_id() const;
    int equipment_type() const;

    int skill_count() const { return static_cast<int>(passive_skills.size()); }
    UserDataPassiveSkill* GetPassiveSkill(int skillId);
    void SortPassives();
    // Whether one and the same piece has moved to another wearer or position.
    static bool IsChanged(const UserDataEquipment& before, const UserDataEquipment& after);
};

using UserDataEquipments = std::vector<Shared<UserDataEquipment>>;

// The pieces that the character wears, in list order.
UserDataEquipments EquipmentsWornBy(const UserDataEquipments& equipments, const std::string& characterId);
// The passive skills of all these pieces, piece by piece.
std::vector<UserDataPassiveSkill> PassiveSkillsOf(const UserDataEquipments& equipments);
