/*
 * Applies equipment edits to an edit copy, and tells how worn pieces alter an active skill. The
 * edits pass CanEdit first and change the copy's own data; all but SetEquipment also note the
 * request in _Pending, which blocks a second run. Synthesis and sale read the chosen pieces before
 * erasing them, because the gain and the price come from those pieces. The two skill queries are
 * static and depend on the worn pieces, the master rows and HasCheaperLegendaryForm.
 */
#include "masterdata/MasterDataTables.h"
#include "masterdata/tables/ItemTables.h"
#include "masterdata/tables/SkillTables.h"
#include "net/api/records/RecordLists.h"
#include "userdata/UserDataUser.h"

namespace user_data_user_equipment_edits
{

constexpr int HighestRaisableSkillLevel = 2;
// From this effect on, an effect id is the number of the skill that it alters followed by one digit.
constexpr int FirstSkillAlteringEffect = 207;
// Integer division by this drops the last digit: effect 215 gives 21, so it alters the skill whose
// model_id is 21.
constexpr int EffectsPerSkill = 10;

Shared<MasterDataPassiveSkillRow> RowOf(const UserDataPassiveSkill& skill)
{
    return MasterDataTables::Current().PassiveSkillData().GetData(skill.skill_id);
}

// Compares identity_id, not skill_id, so different passive rows of one identity all count.
// Passives of another identity add nothing.
int SynthesisGain(const UserDataEquipments& materials, int identityId)
{
    int gain = 0;
    for (const auto& skill : PassiveSkillsOf(materials))
    {
        if (const auto row = RowOf(skill); row && row->identity_id == identityId)
            gain += row->resource_synthesis_count;
    }
    return gain;
}

} // namespace user_data_user_equipment_edits

// Both conditions give the same warning, so the log names the rule but not whether the kind was
// wrong or the copy already used.
bool UserDataUser::CanEdit(const char* rule, UserDataTag kind, bool isUnused) const
{
    const bool canEdit = DataTag == kind && isUnused;
    if (!canEdit)
        Log::Warning("{} is called for Invalid UserData.", rule);
    return canEdit;
}

// Type and id must both match, since the id alone is not taken to identify a stack. A stack that
// reaches zero stays in items.
void UserDataUser::Pay(const MasterMaterial& cost, int times)
{
    const auto stack = std::ranges::find_if(items, [&](const UserDataItem& item) {
        return item.material_type == cost.material_type && item.material_id == cost.material_id;
    });
    if (stack != items.end())
        stack->count -= cost.count * times;
}

// An empty ownerId takes the piece off. The position is cast unchecked, so it must be a value of
// EQUIPMENT_POSITION.
void UserDataUser::SetEquipment(const std::string& equipmentId, const std::string& ownerId, int position)
{
    const auto piece = GetEquipment(equipmentId);
    if (!CanEdit("SetEquipment", UserDataTag::EQUIPMENT_SET) || !piece)
        return;
    piece->character_player_character_id = ownerId;
    piece->is_equiped = !ownerId.empty();
    piece->position = static_cast<EQUIPMENT_POSITION>(position);
}

void UserDataUser::SetSynthesis(const std::string& equipmentId, int passiveSkillId,
                                const std::vector<std::string>& materialIds)
{
    using namespace user_data_user_equipment_edits;
    if (!CanEdit("SetSynthesis", UserDataTag::EQUIPMENT_SYNTHESIS,
                 _Pending.EnchantSkillId.empty() && _Pending.EnchantMaterialEquipmentIds.empty()))
        return;

    // The server refuses a synthesis without a skill to raise, or with a material that is not a spare piece of the
    // player's apart from the target (locked and worn pieces are kept), so such a one is refused before anything is
    // spent. That holds for a target that names no equipment too: removing its materials here would only show them
    // lost, for a request that cannot succeed, until the next full refresh brought them back.
    const auto& tables = MasterDataTables::Current();
    const auto target = GetEquipment(equipmentId);
    // Points into the target piece, so target must stay alive while it is used. The materials
    // cannot include the target, so the erase at the end leaves it in place.
    UserDataPassiveSkill* skill = target ? target->GetPassiveSkill(passiveSkillId) : nullptr;
    const auto skillRow = skill ? RowOf(*skill) : nullptr;
    const auto targetRow = target ? tables.EquipmentData().GetData(target->equipment_id) : nullptr;
    const bool areMaterialsHeld = std::ranges::all_of(materialIds, [&](const std::string& id) {
        const auto piece = GetEquipment(id);
        return id != equipmentId && piece && !piece->is_bookmark && !piece->is_equiped;
    });
    if (!skillRow || !targetRow || !areMaterialsHeld)
    {
        Log::Warning("SetSynthesis cannot raise skill {} of equipment {} with {} materials; nothing was spent.",
                     passiveSkillId, equipmentId, materialIds.size());
        return;
    }

    const auto isMaterial = [&](const auto& piece) { return records::Contains(materialIds, piece->id); };
    const int gain = SynthesisGain(records::Where(equipments, isMaterial, true), skillRow->identity_id);
    // Gain beyond the maximum is lost: a count of 3 with a gain of 9 and a maximum of 10 becomes
    // 10. The effect is then rebuilt from the base value, so with a base of 50 and 2 for each
    // count it is 70.
    skill->synthesis_count = std::min(skillRow->max_synthesis_count, skill->synthesis_count + gain);
    skill->effect_value = skillRow->effect_value + skillRow->up_effect_value * skill->synthesis_count;

    // Gold is charged for each material piece, but the item cost below is charged once and depends
    // on the target's rarity.
    player->gold -= static_cast<int>(materialIds.size()) * tables.GetEquipmentRequiredGold(skillRow->identity_id);
    for (const auto& cost : tables.GetEquipmentRequiredMaterials(skillRow->identity_id, targetRow->rare))
        Pay(*cost);

    _Pending.EnchantSkillId = skill->id;
    _Pending.EnchantMaterialEquipmentIds = materialIds;
    // Must come after the gain is summed, which reads these pieces from equipments.
    std::erase_if(equipments, isMaterial);
}

void UserDataUser::SetSell(const std::vector<std::string>& equipmentIds)
{
    if (!CanEdit("SetSell", UserDataTag::EQUIPMENT_SELL, _Pending.SellEquipmentIds.empty()))
        return;

    const auto isSold = [&](const auto& piece) { return records::Contains(equipmentIds, piece->id); };
    for (const auto& piece : records::Where(equipments, isSold, true))
    {
        if (const auto row = MasterDataTables::Current().EquipmentData().GetData(piece->equipment_id))
        {
            player->gold += row->base_gold;
            // Sale income also counts towards total_gold, which spending in these rules does not
            // lower.
            player->total_gold += row->base_gold;
        }
    }
    std::erase_if(equipments, isSold);
    _Pending.SellEquipmentIds = equipmentIds;
}

void UserDataUser::SetBookmark(const std::string& equipmentId)
{
    if (!CanEdit("SetBookmark", UserDataTag::EQUIPMENT_BOOKMARK, _Pending.BookmarkEquipmentId.empty()))
        return;

    _Pending.BookmarkEquipmentId = equipmentId;
    if (const auto piece = GetEquipment(equipmentId))
    {
        piece->is_bookmark = !piece->is_bookmark;
        // Stores the state after the toggle, so the request carries the wanted state and not the
        // old one.
        _Pending.BookmarkIsBookmark = piece->is_bookmark;
    }
}

bool UserDataUser::SetEquipmentPassiveStrongSkill(const UserDataEquipments& worn,
                                                  const MasterDataActiveSkillRow& active)
{
    using namespace user_data_user_equipment_edits;
    return active.level <= HighestRaisableSkillLevel &&
           std::ranges::any_of(PassiveSkillsOf(worn), [&](const auto& skill) {
               // The effect_value of this passive effect names a skill instead of an amount, so it
               // is compared with model_id. It is read from the master row, not from the worn
               // piece's own value.
               const auto row = RowOf(skill);
               return row && row->effect_id == SkillLevelUpEffect && row->effect_value == active.model_id;
           });
}

int UserDataUser::SetEquipmentPassiveSkill(const UserDataEquipments& worn, const MasterDataActiveSkillRow& active)
{
    using namespace user_data_user_equipment_edits;
    for (const auto& skill : PassiveSkillsOf(worn))
    {
        const auto row = RowOf(skill);
        // The first matching passive decides, so the order of the worn pieces matters when several
        // match. The function is tested before the call because calling an empty std::function
        // throws.
        if (row && row->effect_id >= FirstSkillAlteringEffect && row->effect_id / EffectsPerSkill == active.model_id)
            return HasCheaperLegendaryForm && HasCheaperLegendaryForm(active.model_id) ? 1 : skill.skill_id;
    }
    return 0;
}
