/*
 * Carries character bundles over from one battle to the next by comparing two lists of paths. A
 * load runs as BattleLoadBegin, LoadASync for each bundle, then BattleLoadEnd once loading is
 * over, which makes the current list the last one and unloads what dropped out. Effect bundles
 * have a simpler list that is locked, unlocked and unloaded as a whole. Paths are recorded only
 * while the game's bundle cache is on.
 */
#include "battle/framework/BattleBundleHolder.h"

#include "battle/framework/GameMain.h"
#include "core/bundles/AssetBundleSystem.h"

REFLECT(BattleBundleHolder, engine::Component);

namespace battle_bundle_holder
{
void ForEach(const std::vector<std::string>& paths, void (AssetBundleSystem::*operation)(const std::string&))
{
    AssetBundleSystem& bundles = *AssetBundleSystem::Instance();
    for (const std::string& path : paths)
    {
        (bundles.*operation)(path);
    }
}

bool IsCaching()
{
    const Ref<GameMain> game = GameMain::Instance();
    return game && game->IsBundleCacheOn();
}
} // namespace battle_bundle_holder

Ref<BattleBundleHolder> BattleBundleHolder::Ensure()
{
    if (!Instance())
    {
        const Ref<engine::Node> node = engine::Node::Create("BattleBundleHolder");
        node->KeepAcrossScenes();
        node->AddComponent<BattleBundleHolder>();
    }
    return Instance();
}

void BattleBundleHolder::BattleLoadBegin()
{
    CurrentCharacterBundleList.clear();
}

void BattleBundleHolder::LoadASync(const std::string& assetPath)
{
    AssetBundleSystem::Instance()->LoadASync(assetPath);
    if (battle_bundle_holder::IsCaching())
    {
        CurrentCharacterBundleList.push_back(assetPath);
    }
}

// With last {A, B} and current {B, C}, the last list becomes {B, C}, the current one empties and
// only A is unloaded. If caching was off during the load, the current list is empty, so all of the
// last battle's bundles go.
void BattleBundleHolder::BattleLoadEnd()
{
    std::vector<std::string> unused =
        std::exchange(LastCharacterBundleList, std::exchange(CurrentCharacterBundleList, {}));
    std::erase_if(unused, [this](const std::string& path) {
        return std::ranges::find(LastCharacterBundleList, path) != LastCharacterBundleList.end();
    });
    // Locked first, so that what the two battles share survives the unloading.
    battle_bundle_holder::ForEach(LastCharacterBundleList, &AssetBundleSystem::Lock);
    battle_bundle_holder::ForEach(unused, &AssetBundleSystem::Unload);
}

// The path is listed once however often it is locked, so the unlock and unload passes visit it
// once.
void BattleBundleHolder::LockVfx(const std::string& assetPath)
{
    if (battle_bundle_holder::IsCaching())
    {
        AssetBundleSystem::Instance()->Lock(assetPath);
        if (std::ranges::find(VfxBundleList, assetPath) == VfxBundleList.end())
        {
            VfxBundleList.push_back(assetPath);
        }
    }
}

void BattleBundleHolder::UnlockAllVfx()
{
    battle_bundle_holder::ForEach(VfxBundleList, &AssetBundleSystem::UnLock);
}

void BattleBundleHolder::UnloadAllVfx()
{
    battle_bundle_holder::ForEach(std::exchange(VfxBundleList, {}), &AssetBundleSystem::Unload);
}

void BattleBundleHolder::LockCharacter(const std::string& assetPath)
{
    AssetBundleSystem::Instance()->Lock(assetPath);
}

void BattleBundleHolder::UnlockAllCharacter()
{
    battle_bundle_holder::ForEach(LastCharacterBundleList, &AssetBundleSystem::UnLock);
}

// Empties the last list, so the next BattleLoadEnd has nothing left over to unload.
void BattleBundleHolder::UnloadAllCharacter()
{
    battle_bundle_holder::ForEach(std::exchange(LastCharacterBundleList, {}), &AssetBundleSystem::Unload);
}
