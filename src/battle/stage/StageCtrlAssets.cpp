/*
 * Gathers the bundle paths and effect names that a stage needs from its enemy and object
 * sequences. EnumStageAssetBundleList works from stage and master data alone, while the other two
 * look inside bundles and pass over those not loaded, so they give a full result only once the
 * earlier bundles are in. Names are added to the caller's set, which merges duplicates and is not
 * cleared here.
 */
#include "battle/character/PlayerBase.h"
#include "battle/framework/records/CharacterBundle.h"
#include "battle/object/framework/OmSetup.h"
#include "battle/shell/framework/ShlSetup.h"
#include "battle/stage/StageCtrl.h"
#include "battle/stage/setup/StageBundlePaths.h"
#include "battle/stage/setup/StageInfoData.h"
#include "core/bundles/AssetBundleSystem.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/EnemyTables.h"
#include "masterdata/tables/ItemTables.h"

namespace stage_ctrl_assets
{
using NameSet = StageCtrl::NameSet;

// Gives null for a bundle that is not loaded, which the callers take as nothing to add, so a call
// made too early yields a shorter list and no error.
template <class Bundle>
Shared<Bundle> IfLoaded(const std::string& path)
{
    AssetBundleSystem& bundles = *AssetBundleSystem::Instance();
    return bundles.IsLoaded(path) ? bundles.GetAsset<Bundle>(path) : nullptr;
}

Shared<CharacterBundle> LoadedEnemy(const std::string& name)
{
    return IfLoaded<CharacterBundle>(StageBundlePaths::Enemy(name));
}

void AddWeaponPaths(NameSet& paths, int enemyId)
{
    const auto enemy = MasterDataSystem::Instance()->EnemyData().GetData(enemyId);
    if (!enemy)
        return;
    // An id of 0 is passed over without a lookup, and an id with no equipment row adds nothing.
    for (const int weaponId : {enemy->change_weapon_id_r, enemy->change_weapon_id_l})
    {
        if (const auto weapon =
                weaponId != 0 ? MasterDataSystem::Instance()->EquipmentData().GetData(weaponId) : nullptr)
            paths.insert(StageBundlePaths::Weapon(weapon->model_id));
    }
}

void AddObjectEffects(NameSet& names, const std::string& modelName)
{
    if (const auto object = IfLoaded<OmBundle>(StageBundlePaths::StageObject(modelName)))
        UnitBase::EnumVfx(names, object);
}

/// The effects of whatever an enemy can call into the battle.
void AddOptionalEffects(NameSet& names, const CharacterBundle& enemy)
{
    for (const Shared<engine::Asset>& asset : enemy.OptionalAssets)
    {
        // The asset's type picks the overload, and other types add nothing. The 0 stands where
        // EnumStageVfx passes a wave unit's enemyId, as there is no wave unit here to take one
        // from.
        if (const auto character = asset.As<CharacterBundle>())
            UnitBase::EnumVfx(names, character, 0);
        else if (const auto object = asset.As<OmBundle>())
            UnitBase::EnumVfx(names, object);
        else if (const auto shell = asset.As<ShlSetup>())
            UnitBase::EnumVfx(names, shell);
    }
    for (const std::string& name : enemy.OptionalBundleNames)
    {
        // The prefix decides which kind of path a name gets, as in EnumOptionalAssetBundleList.
        // The two must agree, or a bundle would be loaded under one path and looked up under
        // another.
        if (name.starts_with("om"))
            AddObjectEffects(names, name);
        else if (const Shared<CharacterBundle> character = LoadedEnemy(name))
            UnitBase::EnumVfx(names, character, 0);
    }
}
} // namespace stage_ctrl_assets

void StageCtrl::EnumStageAssetBundleList(NameSet& paths, const StageInfoData& stage)
{
    paths.insert(StageBundlePaths::Background(stage.BG));
    for (const WaveUnitRT& unit : WaveSequenceRT::UnitsOf(stage.EnemySequence))
    {
        if (!unit.IsEnemy())
            continue;
        paths.insert(StageBundlePaths::Enemy(unit.UnitName));
        stage_ctrl_assets::AddWeaponPaths(paths, unit.enemyId);
    }
    for (const WaveUnitRT& unit : WaveSequenceRT::UnitsOf(stage.OmSequence))
    {
        if (unit.IsStageObject())
            paths.insert(StageBundlePaths::StageObject(unit.UnitName));
    }
}

void StageCtrl::EnumOptionalAssetBundleList(NameSet& paths, const StageInfoData& stage)
{
    for (const WaveUnitRT& unit : WaveSequenceRT::UnitsOf(stage.EnemySequence))
    {
        const Shared<CharacterBundle> enemy = stage_ctrl_assets::LoadedEnemy(unit.UnitName);
        if (!enemy)
            continue;
        // This goes one level deep: names listed inside these optional bundles are not followed.
        for (const std::string& name : enemy->OptionalBundleNames)
            paths.insert(name.starts_with("om") ? StageBundlePaths::StageObject(name) : StageBundlePaths::Enemy(name));
    }
}

void StageCtrl::EnumStageVfx(NameSet& names, const StageInfoData& stage)
{
    using namespace stage_ctrl_assets;
    // The party comes from the live lists, so members who are not in them yet add no effects.
    for (const PlayerList* side : {&GameMain::Instance()->Players, &GameMain::Instance()->Npcs})
    {
        for (const Ref<PlayerBase>& member : *side)
            EnumVfx(names, member);
    }
    for (const WaveUnitRT& unit : WaveSequenceRT::UnitsOf(stage.EnemySequence))
    {
        if (const Shared<CharacterBundle> enemy = LoadedEnemy(unit.UnitName))
        {
            EnumVfx(names, enemy, unit.enemyId);
            AddOptionalEffects(names, *enemy);
        }
    }
    // The unit's kind needs no check here, as a name without a loaded object bundle adds nothing.
    for (const WaveUnitRT& unit : WaveSequenceRT::UnitsOf(stage.OmSequence))
        AddObjectEffects(names, unit.UnitName);
}
