/*
 * Works out what a growth-board sphere costs in premium currency and registers the rows of the
 * growth boards, limit breaks, luck and secret notes. The price comes from the sphere itself or,
 * failing that, from its effect's entry in the base price table, so the lookup needs the current
 * master data tables.
 */
#include "masterdata/tables/GrowthTables.h"

#include "masterdata/MasterDataTables.h"

int MasterDataCharacterSphereRow::CoinCount() const
{
    // A price set on the sphere ends the search here: 30 gives 30. A negative one, which makes
    // CanCoinOpen() false, is raised to 0, so -1 gives 0. Callers must ask CanCoinOpen() to tell
    // that 0 from a price of nothing.
    if (coin_count != 0)
        return std::max(coin_count, 0);

    const MasterDataTables& tables = MasterDataTables::Current();
    const auto effects = tables.FindAllSphereEffectsBySphereId(id);
    // This check must come before front(), which is undefined on an empty container.
    if (effects.empty())
        return 0;
    // Only the first effect sets the price; further effects of the sphere add nothing.
    const auto& effect = *effects.front();
    const auto price =
        tables.FindAllSphereRequiredCoinBases(effect.effect_type, effect.effect_value, effect.cost_level);
    // An effect with no matching base price also yields 0.
    return price ? price->count : 0;
}

REFLECT(MasterDataCharacterSphereRow, void,
        FIELDS(id, identity_id, position, pre_position, release_evlove_count, icon_id, detail, coin_count, checkpoint,
               heropoint_check_point));
REFLECT(MasterDataCharacterSphereEffectRow, MasterMaterial,
        FIELDS(id, effect_type, effect_value, cost_level, master_ability_id, master_skill_id, master_sphere_id,
               position, additional_info_id));
REFLECT(MasterDataCharacterSphereRequiredCoinBaseRow, void, FIELDS(id, effect_type, effect_value, cost_level, count));
REFLECT(MasterDataCharacterSphereRequiredMaterialRow, MasterMaterial, FIELDS(id, master_sphere_id));
REFLECT(MasterDataCharacterSphereRequiredMaterialBaseRow, MasterMaterial,
        FIELDS(id, effect_type, effect_value, cost_level));
REFLECT(MasterDataCharacterLimitBreakCharacterRow, void, FIELDS(id, identity_id, book_id));
REFLECT(MasterDataCharacterLimitBreakSphereRow, void,
        FIELDS(id, identity_id, position, pre_position, icon_id, detail, coin_count, checkpoint, use_duplicate_point,
               is_limitbreak_only));
REFLECT(MasterDataCharacterLimitBreakSphereEffectRow, MasterMaterial,
        FIELDS(id, master_sphere_id, effect_type, effect_value, cost_level, job_type_id, master_skill_id,
               master_ability_id, position));
// The limit-break base prices carry job_type_id as well, a key the ordinary sphere base prices
// lack.
REFLECT(MasterDataCharacterLimitBreakSphereRequiredDuplicatePointBaseRow, void,
        FIELDS(id, effect_type, effect_value, cost_level, job_type_id, count));
REFLECT(MasterDataCharacterLimitBreakSphereRequiredMaterialRow, MasterMaterial, FIELDS(id, master_sphere_id));
REFLECT(MasterDataCharacterLimitBreakSphereRequiredMaterialBaseRow, MasterMaterial,
        FIELDS(id, effect_type, effect_value, cost_level, job_type_id));
REFLECT(MasterDataCharacterEvolveRequiredMaterialRow, MasterMaterial, FIELDS(id, character_id));
REFLECT(MasterDataCharacterLuckRequiredMaterialRow, MasterMaterial, FIELDS(id, identity_id, luck_count));
REFLECT(MasterDataCharacterDuplicatePointRequiredMaterialRow, MasterMaterial, FIELDS(id));
REFLECT(MasterDataCharacterSecretNoteCharacterRow, void, FIELDS(id, identity_id, secret_note_group_id));
REFLECT(MasterDataCharacterSecretNoteGroupRow, void, FIELDS(id, group_id, secret_note_lot_lot_id));
REFLECT(MasterDataCharacterSecretNoteLotRow, void,
        FIELDS(id, lot_id, level, position, passive_skill_id, ability_id, active_skill_id));
REFLECT(MasterDataCharacterSecretNoteMaterialRow, MasterMaterial, FIELDS(id, secret_note_lot_id));
