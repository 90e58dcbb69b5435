#pragma once

#include "core/Core.h"
#include "core/bundles/AssetBundleHolder.h"
#include "core/bundles/AssetBundlePath.h"

#include <deque>

namespace SorvaneLibrary
{

class AssetBundleAdditionalInfoPost;
class AssetBundleAdditionalInfoPre;
class AssetBundleCacher;
class AssetBundleHolderByteAsset;
class AssetBundleHolderManifest;
class AssetBundleOrderTable;

/// Talks to one content set: its manifest, its bundles with their lock and reference counts, and background caching.
class AssetBundleLoader : public engine::Component
{
public:
    std::string BaseUrl;
    std::string OrderTableKey;
    int TimeoutTime = 10;
    float RetryWaitTime = 2.0f;
    int CachingProcessMax = 10;
    int CachingErrorAllowed = 30;
    int CacheTargetCheckSpeed = 15;
    int MarkSpeed = 3;
    int CachingExpiration = 150 * 24 * 60 * 60;
    bool IsCallUpdate = false;

    void Initialize();
    void SetBaseUrl(const std::string& url);

    // The manifest set: the manifest and the two information files.
    void LoadManifest();
    bool IsManifestLoaded() const;
    bool IsManifestError() const;
    /// False when the information files are malformed or do not cover the manifest.
    bool SetupManifest();
    void DiscardManifest();

    /// False while the download cannot start yet.
    bool LoadOrderTable();
    bool IsOrderTableLoaded() const;
    bool IsOrderTableError() const;
    void SetupOrderTable();
    void DiscardOrderTable();

    /// False when the manifest set is not ready or does not know the path.
    bool Load(const AssetBundlePath& path);
    Ref<AssetBundleHolder> GetAssetBundle(const AssetBundlePath& path) const;
    /// The holder in any state.
    Ref<AssetBundleHolder> GetAssetBundleForce(const AssetBundlePath& path) const;
    template <class T>
    Shared<T> AssetAs(const AssetBundlePath& path) const
    {
        const Ref<AssetBundleHolder> holder = GetAssetBundle(path);
        return holder ? holder->AssetAs<T>(path.AssetName) : nullptr;
    }
    bool IsLoading() const;
    /// Not called yet: a screen that waits for one bundle's download would ask this.
    bool IsDownloaded(const AssetBundlePath& path) const;
    bool IsLoaded(const AssetBundlePath& path) const;
    bool IsLoadedOrLoading(const AssetBundlePath& path) const;
    void Lock(const AssetBundlePath& path);
    void UnLock(const AssetBundlePath& path);
    void UnLockAll();
    void Unload(const AssetBundlePath& path);
    void UnloadAll();
    /// Not called yet: a loading screen that steps the loaders itself would call this.
    void UpdateLoad();
    std::vector<Shared<engine::Asset>> GetCachingBundleAssetObjects() const;

    static std::string GetPlatformPath();
    std::string GetManifestPath() const;
    std::string GetAdditionalInfoPrePath() const;
    std::string GetAdditionalInfoPostPath() const;
    std::string GetAssetBundlePath(const std::string& bundleName) const;

    // Background caching.
    /// Starts comparing the manifest with the cache; true once that is done.
    bool CheckCachingBundle();
    bool IsCacheTargetExist() const { return _IsCacheTargetExist; }
    /// Starts downloading the missing bundles of one order-table group; false while it cannot start yet.
    bool Cache(int order);
    bool CacheAll();
    void CancelCaching();
    void CallUpdate();
    bool IsCaching() const { return !_NoneBundle && _CachingBundleNum != _CachedBundleNum; }
    bool IsCachingError() const { return _CachingErrorCount >= CachingErrorAllowed; }
    float CacheProgress() const;

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    template <class Holder>
    Ref<Holder> CreateChild(const std::string& nodeName)
    {
        return engine::Node::Create(nodeName, GetNode())->AddComponent<Holder>();
    }

    bool HasManifestSet() const;
    AssetBundleOperationInfo UncachedOperation(const std::string& url) const;
    AssetBundleOperationInfo BundleOperation(const std::string& bundleName) const;
    Ref<AssetBundleHolder> FindHolder(const std::string& bundleName) const;
    Ref<AssetBundleHolder> AddHolder(const std::string& bundleName, std::vector<Ref<AssetBundleHolder>> dependencies,
                                     const std::string& firstAsset);
    std::vector<Ref<AssetBundleHolder>> ReferenceDependencies(const std::string& bundleName);
    void DestroyHolders(const std::function<bool(const AssetBundleHolder&)>& isUnwanted);
    /// Makes the releases deferred on holders that are now loaded and unlocked, and destroys those nobody references.
    void ReleaseDeferred();
    void DropFailedHolders();

    engine::Task _CheckCachingBundle();
    void BeginCachingStep(const std::function<bool(const std::string&)>& isWanted);
    void StepCaching();
    void CollectCachers();

    Ref<AssetBundleHolderManifest> _AssetBundleManifest;
    Ref<AssetBundleHolderByteAsset> _AssetBundleAdditionalInfoPre;
    Ref<AssetBundleHolderByteAsset> _AssetBundleAdditionalInfoPost;
    Shared<AssetBundleAdditionalInfoPre> _AssetBundleAdditionalInfoPreInstance;
    Shared<AssetBundleAdditionalInfoPost> _AssetBundleAdditionalInfoPostInstance;
    Ref<AssetBundleHolder> _AssetBundleOrderTable;
    Shared<AssetBundleOrderTable> _AssetBundleOrderTableInstance;
    std::vector<Ref<AssetBundleHolder>> _AssetBundles;

    engine::TaskHandle _CacheCheck;
    bool _IsCacheTargetChecking = false;
    bool _IsCacheTargetChecked = false;
    bool _IsCacheTargetExist = false;
    std::vector<std::string> _CacheTargetBundleNames;
    std::deque<std::string> _CachingBundleNames;
    std::vector<Ref<AssetBundleCacher>> _CachingAssetBundles;
    int _CachingBundleNum = 0;
    int _CachedBundleNum = 0;
    int _CachingErrorCount = 0;
    /// Caching or a load was asked for while the manifest set had failed.
    bool _NoneBundle = false;
};

} // namespace SorvaneLibrary
