#pragma once

#include "core/bundles/AssetBundleDownloader.h"

#include <map>
#include <set>

namespace SorvaneLibrary
{

/// Downloads one bundle and keeps the assets loaded from it alive.
class AssetBundleHolder : public AssetBundleDownloader
{
public:
    /// The bundle is open, and so is every bundle it needs.
    bool IsDownloaded = false;
    int LockCount = 0;
    int ReferenceCount = 0;
    std::shared_ptr<engine::Bundle> Bundle;
    /// The loaded assets by name; files that differ only in their extension share one.
    std::map<std::string, std::vector<Shared<engine::Asset>>> Assets;
    /// The holders on which this one keeps a reference. A holder created as a dependency has none of its own.
    std::vector<Ref<AssetBundleHolder>> Dependencies;
    /// The bundles that must be open before an asset of this one can be read.
    std::vector<std::string> RequiredBundles;

    // The assets on whose behalf the counts were raised, so that a surplus release of one asset in a pack cannot take
    // the pack away from the others.
    std::multiset<std::string> ReferencedAssets;
    std::multiset<std::string> LockedAssets;
    /// Releases asked for while the holder was locked or still loading; they are made once it is loaded and unlocked,
    /// so that a bundle kept through a battle does not gather a reference for every load made during it.
    std::multiset<std::string> DeferredReleases;

    /// Without a first asset the whole bundle counts as loaded; its assets are then read when first asked for.
    void Initialize(const std::string& name, const AssetBundleOperationInfo& info,
                    std::vector<Ref<AssetBundleHolder>> dependencies = {}, const std::string& firstAsset = {});
    void AddLoad(const std::string& assetName);
    bool IsLoaded() const { return IsDownloaded && _LoadingAsset.empty(); }
    bool IsAssetLoaded(const std::string& assetName) const;

    /// The asset at the path, else the first one of that name.
    Shared<engine::Asset> Find(const std::string& assetName, const std::string& path = {});

    template <class T>
    Shared<T> AssetAs(const std::string& assetName)
    {
        return Find(assetName).template As<T>();
    }

    /// The per-frame step.
    void Step();

protected:
    void OnFrame() override { Step(); }
    void OnDestroyed() override;

private:
    void OpenWhenDownloaded();
    void LoadAsset(const std::string& assetName);

    std::string _Hash;
    bool _LoadWholeAsset = false;
    std::vector<std::string> _LoadingAsset;
};

} // namespace SorvaneLibrary
