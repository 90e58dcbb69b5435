/*
 * Looks up the master data of equipment pieces and sorts, finds and gathers pieces and their
 * passive skills. The statistic getters share one helper and read the table at each call, so they
 * follow equipment_id and nothing has to be refreshed.
 */
#include "userdata/UserDataEquipment.h"

#include "masterdata/MasterDataTables.h"
#include "masterdata/tables/ItemTables.h"
#include "masterdata/tables/SkillTables.h"
#include "net/api/records/RecordLists.h"

namespace user_data_equipment
{

// The member pointer picks the column, so the check for a missing row is written once for the
// getters below.
int FromRow(int equipmentId, int MasterDataEquipmentRow::* field)
{
    const auto row = MasterDataTables::Current().EquipmentData().GetData(equipmentId);
    return row ? (*row).*field : 0;
}

} // namespace user_data_equipment

int UserDataEquipment::atk() const
{
    return user_data_equipment::FromRow(equipment_id, &MasterDataEquipmentRow::atk);
}

int UserDataEquipment::magic() const
{
    return user_data_equipment::FromRow(equipment_id, &MasterDataEquipmentRow::magic);
}

int UserDataEquipment::defence() const
{
    return user_data_equipment::FromRow(equipment_id, &MasterDataEquipmentRow::defence);
}

int UserDataEquipment::hp() const
{
    return user_data_equipment::FromRow(equipment_id, &MasterDataEquipmentRow::hp);
}

int UserDataEquipment::job_type_id() const
{
    return user_data_equipment::FromRow(equipment_id, &MasterDataEquipmentRow::job_type_id);
}

int UserDataEquipment::equipment_type() const
{
    return user_data_equipment::FromRow(equipment_id, &MasterDataEquipmentRow::equipment_type);
}

// Points into passive_skills, so a change through it alters the piece itself. Adding skills or
// calling SortPassives can make the pointer stale.
UserDataPassiveSkill* UserDataEquipment::GetPassiveSkill(int skillId)
{
    return records::Locate(passive_skills, &UserDataPassiveSkill::skill_id, skillId);
}

void UserDataEquipment::SortPassives()
{
    // Skills with an equal view_order keep their order, and a skill without a master row counts as
    // 0.
    std::ranges::stable_sort(passive_skills, {}, [](const UserDataPassiveSkill& skill) {
        const auto row = MasterDataTables::Current().PassiveSkillData().GetData(skill.skill_id);
        return row ? row->view_order : 0;
    });
}

// Two different pieces give false, even if one took the other's place.
bool UserDataEquipment::IsChanged(const UserDataEquipment& before, const UserDataEquipment& after)
{
    return before.id == after.id && (before.position != after.position ||
                                     before.character_player_character_id != after.character_player_character_id);
}

UserDataEquipments EquipmentsWornBy(const UserDataEquipments& equipments, const std::string& characterId)
{
    // No character has the empty id: it marks the pieces that nobody wears.
    if (characterId.empty())
        return {};
    return records::Where(equipments, &UserDataEquipment::character_player_character_id, characterId);
}

// Skills are copied and repeats are kept, so two pieces with the same skill give two entries. Gaps
// in the list are skipped.
std::vector<UserDataPassiveSkill> PassiveSkillsOf(const UserDataEquipments& equipments)
{
    std::vector<UserDataPassiveSkill> skills;
    for (const auto& piece : equipments)
    {
        if (piece)
            skills.insert(skills.end(), piece->passive_skills.begin(), piece->passive_skills.end());
    }
    return skills;
}
