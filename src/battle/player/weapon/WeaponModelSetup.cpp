/*
 * Registers the weapon records for reflection and finds a weapon's set-up from an equipment id.
 * The id leads to a master data row, the row's model id to a bundle path, and the bundle to the
 * set-up that it holds.
 */
#include "battle/player/weapon/WeaponModelSetup.h"

#include "battle/framework/BattleAssetPath.h"
#include "core/bundles/AssetBundleSystem.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/ItemTables.h"

REFLECT_ENUM(WeaponModelSetup::WeaponType, DEFAULT, BOOK);
REFLECT(WeaponActionVfxData, void, FIELDS(ActionName, VfxName));
REFLECT(WeaponModelSetup, UnitModelSetup,
        FIELDS(Type, SmallScale, LargeScale, AuraVfxName, AuraVfxNameLow, AttackTracksVfxName, ActionVfxList));
REFLECT(WeaponBundle, UnitBundle, FIELDS(WeaponModelSetup));

Shared<WeaponModelSetup> WeaponModelSetup::GetWeaponModelSetup(int equipmentId)
{
    const auto row = MasterDataSystem::Instance()->EquipmentData().GetData(equipmentId);
    if (!row)
        return nullptr;
    // The path depends on the model id alone, so pieces of equipment that share a model share one
    // set-up.
    const auto bundle = AssetBundleSystem::Instance()->GetAsset<WeaponBundle>(BattleAssetPath::Weapon(row->model_id));
    return bundle ? bundle->WeaponModelSetup : nullptr;
}
