/*
 * Takes a bundle from its download to loaded assets. Once downloaded, the bundle is registered in
 * OpenBundles, but IsDownloaded waits until the required bundles are registered too; only then are
 * the queued assets read. Assets caches them by name, and Find adds to it on demand. The reference
 * count starts at one here and is afterwards kept by the owner.
 */
#include "core/bundles/AssetBundleHolder.h"

#include "core/bundles/AssetBundlePath.h"
#include "engine/assets/Bundle.h"
#include "engine/assets/BundleSource.h"

#include <algorithm>

namespace SorvaneLibrary
{

void AssetBundleHolder::Initialize(const std::string& name, const AssetBundleOperationInfo& info,
                                   std::vector<Ref<AssetBundleHolder>> dependencies, const std::string& firstAsset)
{
    Dependencies = std::move(dependencies);
    ReferenceCount = 1;
    _Hash = info.Hash;
    _LoadWholeAsset = firstAsset.empty();
    // AddLoad ignores an empty name at this point, so a whole-bundle holder queues nothing and
    // counts as loaded once it is open.
    AddLoad(firstAsset);
    StartDownload(name, info, NoFailureLimit);
}

void AssetBundleHolder::AddLoad(const std::string& assetName)
{
    // An open pack serves the asset at once: going back to "loading" would hide its other assets from their users.
    if (IsDownloaded)
        LoadAsset(assetName);
    else if (!assetName.empty())
        _LoadingAsset.push_back(assetName);
}

bool AssetBundleHolder::IsAssetLoaded(const std::string& assetName) const
{
    return _LoadWholeAsset ? IsLoaded() : Assets.contains(assetName);
}

Shared<engine::Asset> AssetBundleHolder::Find(const std::string& assetName, const std::string& path)
{
    if (!IsDownloaded)
        return nullptr;
    LoadAsset(assetName);
    const std::vector<Shared<engine::Asset>>& namesakes = Assets[assetName];
    // The path decides only between files that share a name, such as door.png and door.json, and
    // only if this bundle contains it.
    if (namesakes.size() > 1 && std::ranges::count(Bundle->Paths(), path) > 0)
        return engine::Assets::Load<engine::Asset>(path);
    return namesakes.empty() ? nullptr : namesakes.front();
}

void AssetBundleHolder::Step()
{
    // Step can also be called on a holder that has already ended its download. This test then
    // keeps StepDownload away from the freed request.
    if (!Bundle && !IsError)
        OpenWhenDownloaded();
    if (Bundle && std::ranges::all_of(RequiredBundles, engine::OpenBundles::IsOpen))
    {
        IsDownloaded = true;
        for (const std::string& assetName : std::exchange(_LoadingAsset, {}))
            LoadAsset(assetName);
    }
    if (IsDownloaded || IsError)
    {
        EndDownload();
        SetEnabled(false);
    }
}

void AssetBundleHolder::OpenWhenDownloaded()
{
    Bundle = StepDownload() ? TakeBundle() : nullptr;
    if (Bundle)
        engine::OpenBundles::Add(BundleName, _Hash, Bundle);
}

void AssetBundleHolder::LoadAsset(const std::string& assetName)
{
    // The entry is made before the search, so a name without a match is remembered as an empty
    // list and the paths are not searched again.
    const auto [entry, isNew] = Assets.try_emplace(assetName);
    if (!isNew)
        return;
    for (const std::string& path : Bundle->Paths())
    {
        // The substring test is a quick filter; the exact comparison is still needed, since "door"
        // is also found in "doorbell".
        if (path.find(assetName) == std::string::npos || AssetBundlePath(path).AssetName != assetName)
            continue;
        if (Shared<engine::Asset> asset = engine::Assets::Load<engine::Asset>(path))
            entry->second.push_back(std::move(asset));
    }
}

void AssetBundleHolder::OnDestroyed()
{
    EndDownload();
    Assets.clear();
    Bundle = nullptr;
}

} // namespace SorvaneLibrary
