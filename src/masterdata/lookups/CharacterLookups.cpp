/*
 * Answers questions about characters, their skills and their equipment by scanning the loaded
 * tables on each call. Lookups that start from a character id first read the character's row, then
 * use its level category, evolved id or identity id as the key into the next table. Nothing is
 * cached or changed here. A miss gives null, 0 or an empty list, often with a warning in the log,
 * so callers have to handle those results.
 */
#include "masterdata/MasterDataTables.h"
#include "masterdata/tables/CharacterTables.h"
#include "masterdata/tables/GrowthTables.h"
#include "masterdata/tables/ItemTables.h"
#include "masterdata/tables/SkillTables.h"

namespace character_lookups
{
void WarnNoEvolvePrice(int characterId)
{
    Log::Warning("MasterData MasterDataCharacterEvolveRequiredMaterial character_id:{0} is not found.", characterId);
}

void WarnNoSynthesisPrice(int identityId)
{
    Log::Warning("MasterData MasterDataEquipmentRequiredMaterial identity_id:{0} is not found.", identityId);
}
} // namespace character_lookups

int MasterDataTables::GetCharacterLevelMaxLevel(int levelCategory) const
{
    // Starting at 0 makes 0 the answer for a category without rows.
    int highest = 0;
    for (const auto& row : CharacterLevel())
    {
        if (row->level_category == levelCategory)
            highest = std::max(highest, row->level);
    }
    return highest;
}

int MasterDataTables::GetCharacterLevelMaxLevelFromCharacterId(int characterId) const
{
    const auto character = CharacterData().GetData(characterId);
    // Characters share level tables through their category, so the character's own id never
    // reaches the level table.
    return character ? GetCharacterLevelMaxLevel(character->level_category) : 0;
}

Shared<MasterDataCharacterLevelRow> MasterDataTables::GetCharacterLevelByLevel(int levelCategory, int level,
                                                                               bool noWarning) const
{
    auto found = FirstRow(CharacterLevel(),
                          [&](const auto& row) { return row.level_category == levelCategory && row.level == level; });
    // Callers that merely probe whether a level exists can pass noWarning; they get the same null
    // without the log entry.
    if (!found && !noWarning)
        Log::Warning("MasterData CharacterLevelCategory level_category:{0} level:{1} is not found.", levelCategory,
                     level);
    return found;
}

Shared<MasterDataRankRow> MasterDataTables::GetRankByRank(int rank, bool noWarning) const
{
    auto found = FirstRow(Rank(), [&](const auto& row) { return row.rank == rank; });
    if (!found && !noWarning)
        Log::Warning("MasterData Rank rank:{0} is not found.", rank);
    return found;
}

int MasterDataTables::GetMaxRank() const
{
    // The rows need not be sorted by rank, as the whole table is scanned. An empty table gives 0.
    int highest = 0;
    for (const auto& row : Rank())
        highest = std::max(highest, row->rank);
    return highest;
}

Shared<MasterDataCharacterRow> MasterDataTables::GetEvolvedCharacter(int characterId) const
{
    const auto character = CharacterData().GetData(characterId);
    if (!character)
        return nullptr;
    // This second lookup is silent because having no evolved form is an ordinary answer, while an
    // unknown characterId in the lookup above is not.
    return CharacterData().GetData(character->evolve_character_id, /*noWarning=*/true);
}

int MasterDataTables::GetCharacterEvolveRequiredGold(int characterId) const
{
    // One gold row per character is expected: further ones would not be added to the price.
    const auto price = FirstRow(CharacterEvolveRequiredMaterial(), [&](const auto& row) {
        return row.character_id == characterId && row.MaterialType() == MATERIAL_TYPE::GOLD;
    });
    if (!price)
        character_lookups::WarnNoEvolvePrice(characterId);
    return price ? price->count : 0;
}

MasterRows<MasterDataCharacterEvolveRequiredMaterialRow> MasterDataTables::GetCharacterEvolveRequiredMaterials(
    int characterId) const
{
    auto orbs = RowsWhere(CharacterEvolveRequiredMaterial(), [&](const auto& row) {
        return row.character_id == characterId && row.MaterialType() == MATERIAL_TYPE::ORB;
    });
    // Gold rows do not count here, so a character whose evolution costs gold alone still triggers
    // the warning.
    if (orbs.empty())
        character_lookups::WarnNoEvolvePrice(characterId);
    return orbs;
}

Shared<MasterDataActiveSkillRow> MasterDataTables::GetCharacterSkillLevel1(
    const Shared<MasterDataActiveSkillRow>& data) const
{
    // Rows with the same model_id are treated as levels of one skill, and the smallest id as its
    // first level. With ids 203, 201 and 202 the result is 201, whatever their order in the table.
    // data must not be null, since it is dereferenced for the comparison.
    Shared<MasterDataActiveSkillRow> lowest;
    for (const auto& row : ActiveSkill())
    {
        if (row->model_id == data->model_id && (!lowest || row->id < lowest->id))
            lowest = row;
    }
    return lowest;
}

Shared<MasterDataCharacterLuckRequiredMaterialRow> MasterDataTables::GetCharacterLuckRequiredMaterials(
    int luckCount, bool noWarning) const
{
    // Only an orb price is considered; a row for the same luck_count in another material is passed
    // over and counts as not found.
    auto price = FirstRow(CharacterLuckRequiredMaterial(), [&](const auto& row) {
        return row.luck_count == luckCount && row.MaterialType() == MATERIAL_TYPE::ORB;
    });
    if (!price && !noWarning)
        Log::Warning("MasterData GetCharacterLuckRequiredMaterials  luck_count:{0} is not found.", luckCount);
    return price;
}

Shared<MasterDataCharacterCutinDemoRow> MasterDataTables::GetCharacterCutinDemo(int characterId, int skillId,
                                                                                int skillLevel) const
{
    // Picks the highest threshold that the skill level has reached. With rows for levels 1, 5 and
    // 10, level 7 gets the row for 5, and level 10 the row for 10. On equal thresholds the earlier
    // row stays, and null means that no row applies yet.
    Shared<MasterDataCharacterCutinDemoRow> best;
    for (const auto& row : CharacterCutinDemo())
    {
        const bool applies =
            row->character_id == characterId && row->skill_id == skillId && row->skill_lv_min <= skillLevel;
        if (applies && (!best || row->skill_lv_min > best->skill_lv_min))
            best = row;
    }
    return best;
}

MasterDataTables::SecretNoteLots MasterDataTables::GetCharacterSecretNoteLots(int characterId) const
{
    const auto character = CharacterData().GetData(characterId);
    if (!character)
        return {};
    // Notes belong to the identity, so characters with the same identity_id share one set of lots.
    const auto owner = FirstRow(CharacterSecretNoteCharacter(),
                                [&](const auto& row) { return row.identity_id == character->identity_id; });
    if (!owner)
        return {};

    // A note group can have several rows, each naming one lot id, and a lot id can stand for
    // several rows. The result joins them all in group order; a lot id named by two groups would
    // appear twice.
    SecretNoteLots lots;
    for (const auto& group : CharacterSecretNoteGroup())
    {
        if (group->group_id != owner->secret_note_group_id)
            continue;
        const auto drawn = RowsWhere(CharacterSecretNoteLot(),
                                     [&](const auto& row) { return row.lot_id == group->secret_note_lot_lot_id; });
        lots.insert(lots.end(), drawn.begin(), drawn.end());
    }
    return lots;
}

void MasterDataTables::CreateCharacterSecretNoteLotDictionary(const SecretNoteLots& lots,
                                                              std::map<int, SecretNoteLots>& magic,
                                                              std::map<int, SecretNoteLots>& abilities) const
{
    // The lots are added to whatever the two maps already hold, so pass empty maps for a fresh
    // result. Within a position the order of lots is kept.
    for (const auto& lot : lots)
    {
        // Magic is tested first, so a lot with both goes to magic only. A lot with neither is
        // dropped.
        if (lot->HasMagic())
            magic[lot->position].push_back(lot);
        else if (lot->HasAbility())
            abilities[lot->position].push_back(lot);
    }
}

MasterRows<MasterDataCharacterSecretNoteMaterialRow> MasterDataTables::GetCharacterSecretNoteMaterialList(
    int lotId) const
{
    return RowsWhere(CharacterSecretNoteMaterial(), [&](const auto& row) { return row.secret_note_lot_id == lotId; });
}

int MasterDataTables::GetEquipmentRequiredGold(int identityId) const
{
    // Gold is looked up by identity alone, whereas GetEquipmentRequiredMaterials also matches the
    // rarity.
    const auto price = FirstRow(EquipmentRequiredMaterial(), [&](const auto& row) {
        return row.identity_id == identityId && row.MaterialType() == MATERIAL_TYPE::GOLD;
    });
    if (!price)
        character_lookups::WarnNoSynthesisPrice(identityId);
    return price ? price->count : 0;
}

MasterRows<MasterDataEquipmentRequiredMaterialRow> MasterDataTables::GetEquipmentRequiredMaterials(int identityId,
                                                                                                   int rare) const
{
    auto orbs = RowsWhere(EquipmentRequiredMaterial(), [&](const auto& row) {
        return row.identity_id == identityId && row.rare == rare && row.MaterialType() == MATERIAL_TYPE::ORB;
    });
    // A known identity without orbs for this rarity ends up here too, although the message names
    // just the identity.
    if (orbs.empty())
        character_lookups::WarnNoSynthesisPrice(identityId);
    return orbs;
}

MasterRows<MasterDataEquipmentAbstractInfoRow> MasterDataTables::GetEquipmentAbstractInfosByEquipmentId(
    int equipmentId) const
{
    return RowsWhere(EquipmentAbstractInfo(), [&](const auto& row) { return row.equipment_id == equipmentId; });
}
