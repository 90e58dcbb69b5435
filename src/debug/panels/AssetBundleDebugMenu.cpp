/*
 * Shows the state of the asset bundles by rebuilding three text lists in OnFrame from the child
 * nodes of AssetBundleSystem. OnCreated prepares the window, the headers and the unload action
 * once. Nothing is carried from one pass to the next, so the lists follow the nodes that exist at
 * that moment.
 */
#include "debug/panels/AssetBundleDebugMenu.h"

#include "core/bundles/AssetBundleCacher.h"
#include "core/bundles/AssetBundleHolder.h"
#include "core/bundles/AssetBundleSystem.h"
#include "engine/assets/BundleCache.h"

REFLECT(AssetBundleDebugMenu, DebugMenuPanelBase,
        FIELDS(ActiveBundleVersion, CachingReady, LoadASync, UnloadAllLoadedObject, UnloadAll,
               StopReleaseAssetOnCaching, AbortOnManualRetrying, CachingAssetBundles, LoadingAssetBundles, AssetBundles,
               InfiniteCaching));

void AssetBundleDebugMenu::OnCreated()
{
    DebugMenuPanelBase::OnCreated();
    SetName("AssetBundleDebug");
    SetWindowSize({0.5f, 0.5f});
    // The keys repeat the field names registered above, so a renamed field needs its key changed
    // as well.
    SetAttribute("CachingAssetBundles", {.Header = "Caching"});
    SetAttribute("LoadingAssetBundles", {.Header = "Loading"});
    SetAttribute("AssetBundles", {.Header = "Loaded"});
    SetAttribute("InfiniteCaching", {.Header = "Test"});
    // The system is looked up at the press, not captured, so the button does nothing while there
    // is none.
    UnloadAll.Invoke = [] {
        if (const Ref<AssetBundleSystem> bundles = AssetBundleSystem::Instance())
            bundles->UnloadAll();
    };
}

void AssetBundleDebugMenu::SetVersion(const std::string& version)
{
    ActiveBundleVersion = "ActiveBundleVersion : " + version;
}

void AssetBundleDebugMenu::OnFrame()
{
    CachingReady = engine::BundleCache::IsReady();
    // Cleared before the system check, so the lists go blank when there is no system, and because
    // the loop below only appends.
    AssetBundles.clear();
    LoadingAssetBundles.clear();
    CachingAssetBundles.clear();
    const Ref<AssetBundleSystem> bundles = AssetBundleSystem::Instance();
    if (!bundles)
        return;
    for (const Ref<engine::Node>& child : bundles->GetNode()->Children())
    {
        // A holder goes to exactly one list: a loaded "a" adds a line to AssetBundles, an unloaded
        // "b" to LoadingAssetBundles. The cacher is checked separately, so a node with both
        // components appears twice.
        if (const auto holder = child->GetComponent<SorvaneLibrary::AssetBundleHolder>())
            (holder->IsLoaded() ? AssetBundles : LoadingAssetBundles) += holder->BundleName + "\n";
        if (const auto cacher = child->GetComponent<SorvaneLibrary::AssetBundleCacher>())
            CachingAssetBundles += cacher->BundleName + "\n";
    }
}
