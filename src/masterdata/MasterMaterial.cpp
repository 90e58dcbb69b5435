/*
 * Finds a material's display name by its type, through the current set of tables; one must exist
 * even for gold, since Current throws otherwise.
 */
#include "masterdata/MasterMaterial.h"

#include "masterdata/MasterDataTables.h"
#include "masterdata/tables/CharacterTables.h"
#include "masterdata/tables/ItemTables.h"

std::string MasterMaterial::Name() const
{
    const MasterDataTables& tables = MasterDataTables::Current();
    switch (MaterialType())
    {
    case MATERIAL_TYPE::ITEM:
    case MATERIAL_TYPE::ORB: {
        // Orbs share the item table. An id without a row also logs a warning, as GetData is not
        // told to stay quiet.
        const auto item = tables.ItemData().GetData(material_id);
        return item ? item->name : "";
    }
    case MATERIAL_TYPE::EQUIPMENT: {
        const auto equipment = tables.EquipmentData().GetData(material_id);
        return equipment ? equipment->name : "";
    }
    case MATERIAL_TYPE::CHARACTER: {
        const auto character = tables.CharacterData().GetData(material_id);
        return character ? character->name() : "";
    }
    case MATERIAL_TYPE::GOLD: return "ゴールド";
    case MATERIAL_TYPE::FREE_COIN: return "サファイア";
    default: return "";
    }
}

REFLECT(MasterMaterial, void, FIELDS(material_type, material_id, count));
