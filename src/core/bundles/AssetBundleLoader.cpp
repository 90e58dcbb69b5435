/*
 * Keeps the bundles of one content set open while something refers to them. Preparation has an
 * order: LoadManifest, SetupManifest once the three files have arrived without error, then
 * LoadOrderTable and SetupOrderTable; Load refuses until SetupManifest has succeeded. Load finds
 * or creates the holder that serves a path and raises its count, and Unload lowers it. If the
 * holder is locked or still loading, Unload only notes the release, and ReleaseDeferred makes it
 * later. _AssetBundles lists these holders, while the order table's holder is kept apart.
 */
#include "core/bundles/AssetBundleLoader.h"

#include "core/bundles/AssetBundleAdditionalInfo.h"
#include "core/bundles/AssetBundleHolderByteAsset.h"
#include "core/bundles/AssetBundleHolderManifest.h"
#include "core/bundles/AssetBundleOrderTable.h"
#include "engine/assets/BundleCache.h"
#include "engine/assets/ContentLayout.h"

#include <algorithm>

REFLECT(SorvaneLibrary::AssetBundleLoader, engine::Component,
        FIELDS(BaseUrl, OrderTableKey, TimeoutTime, RetryWaitTime, CachingProcessMax, CachingErrorAllowed,
               CacheTargetCheckSpeed, MarkSpeed, CachingExpiration, IsCallUpdate));

namespace SorvaneLibrary
{
namespace asset_bundle_loader
{

std::string HolderNodeName(const std::string& name)
{
    return "BundleHolder (" + name + ")";
}

template <class Holder>
void Discard(Ref<Holder>& holder)
{
    if (holder)
        holder->GetNode()->Destroy();
    holder = nullptr;
}

bool EraseOne(std::multiset<std::string>& names, const std::string& name)
{
    // Extracting by name removes a single copy, where erase would remove all of them. The result
    // is false if the name was not there.
    return !names.extract(name).empty();
}

void ChangeLockCounts(AssetBundleHolder& holder, int change)
{
    holder.LockCount = std::max(0, holder.LockCount + change);
    // Dependencies are locked along with the holder, because UnloadAll looks at each holder's own
    // LockCount. One level is enough, as the manifest lists indirect dependencies too.
    for (const Ref<AssetBundleHolder>& dependency : holder.Dependencies)
    {
        if (dependency)
            dependency->LockCount = std::max(0, dependency->LockCount + change);
    }
}

void ReleaseDependencies(AssetBundleHolder& holder)
{
    // The list is emptied as it is read, so a second call cannot lower the counts again.
    for (const Ref<AssetBundleHolder>& dependency : std::exchange(holder.Dependencies, {}))
    {
        // UnloadAll may have destroyed a dependency whatever its count, hence the test.
        if (dependency)
            --dependency->ReferenceCount;
    }
}

/// Drops the reference that a load of the asset raised; the last one releases the holder's dependencies.
void Release(AssetBundleHolder& holder, const std::string& assetName)
{
    // The count falls only if this asset had a reference. After two loads of a and one of b it is
    // 3; two releases of a leave 1, and a third changes nothing, so b keeps the pack.
    if (EraseOne(holder.ReferencedAssets, assetName) && --holder.ReferenceCount <= 0)
        ReleaseDependencies(holder);
}

bool CanRelease(const AssetBundleHolder& holder)
{
    return holder.IsLoaded() && holder.LockCount < 1;
}

} // namespace asset_bundle_loader

void AssetBundleLoader::OnCreated()
{
    SetBaseUrl(BaseUrl);
    engine::BundleCache::RemoveUnusedFor(CachingExpiration);
}

void AssetBundleLoader::OnFrame()
{
    // Failed holders go first: they do not become loaded, so ReleaseDeferred would keep passing
    // over them.
    DropFailedHolders();
    ReleaseDeferred();
    if (!IsCallUpdate)
        StepCaching();
}

// Returns the loader to the state before LoadManifest, with BaseUrl and the other settings kept.
// The manifest has to be discarded for a new content set, since LoadManifest does nothing while
// one of its holders exists.
void AssetBundleLoader::Initialize()
{
    _CacheCheck.Stop();
    _IsCacheTargetChecking = _IsCacheTargetChecked = _IsCacheTargetExist = false;
    _CacheTargetBundleNames.clear();
    UnLockAll();
    // Holders that are still loading go too: they belong to the content set being left.
    DestroyHolders([](const AssetBundleHolder&) { return true; });
    CancelCaching();
    DiscardManifest();
    DiscardOrderTable();
}

void AssetBundleLoader::SetBaseUrl(const std::string& url)
{
    // GetAssetBundlePath adds its own slash. One trailing slash is cut: "a/" becomes "a", and
    // "a//" becomes "a/".
    BaseUrl = url.ends_with('/') ? url.substr(0, url.size() - 1) : url;
}

void AssetBundleLoader::LoadManifest()
{
    using asset_bundle_loader::HolderNodeName;
    // To fetch the set again, for instance after an error, DiscardManifest must be called first.
    if (_AssetBundleManifest || _AssetBundleAdditionalInfoPre || _AssetBundleAdditionalInfoPost)
        return;
    const std::string manifestName = GetPlatformPath() + " Manifest";
    _AssetBundleManifest = CreateChild<AssetBundleHolderManifest>(HolderNodeName(manifestName));
    // These files bypass the cache: the hashes that tell cached versions apart come from this very
    // manifest.
    _AssetBundleManifest->Initialize(manifestName, UncachedOperation(GetManifestPath()));
    _AssetBundleAdditionalInfoPre = CreateChild<AssetBundleHolderByteAsset>(HolderNodeName("AdditionalInfoPre"));
    _AssetBundleAdditionalInfoPre->Initialize("AdditionalInfoPre", UncachedOperation(GetAdditionalInfoPrePath()));
    _AssetBundleAdditionalInfoPost = CreateChild<AssetBundleHolderByteAsset>(HolderNodeName("AdditionalInfoPost"));
    _AssetBundleAdditionalInfoPost->Initialize("AdditionalInfo", UncachedOperation(GetAdditionalInfoPostPath()));
}

bool AssetBundleLoader::HasManifestSet() const
{
    return _AssetBundleManifest && _AssetBundleAdditionalInfoPre && _AssetBundleAdditionalInfoPost;
}

// The manifest sets IsLoaded on failure too, but the two information files do not. After a failed
// information file this stays false, so a waiting caller must also check IsManifestError.
bool AssetBundleLoader::IsManifestLoaded() const
{
    return HasManifestSet() && _AssetBundleManifest->IsLoaded && _AssetBundleAdditionalInfoPre->IsLoaded &&
           _AssetBundleAdditionalInfoPost->IsLoaded;
}

bool AssetBundleLoader::IsManifestError() const
{
    return HasManifestSet() && (_AssetBundleManifest->IsError || _AssetBundleAdditionalInfoPre->IsError ||
                                _AssetBundleAdditionalInfoPost->IsError);
}

// Call this only when IsManifestLoaded is true, as the holders are used without a null test. False
// means that the files contradict each other or cannot be read.
bool AssetBundleLoader::SetupManifest()
{
    if (_AssetBundleAdditionalInfoPreInstance && _AssetBundleAdditionalInfoPostInstance)
        return true;
    const auto pre = AssetBundleAdditionalInfoPre::LoadInfo(_AssetBundleAdditionalInfoPre->ByteAsset);
    const auto post = AssetBundleAdditionalInfoPost::LoadInfo(_AssetBundleAdditionalInfoPost->ByteAsset);
    // A CRC for each listed bundle is demanded here because BundleOperation takes the value
    // without asking whether there is one.
    const auto hasCrc = [&](const AssetBundleManifest::Entry& entry) { return post->GetCrc(entry.Name).has_value(); };
    if (!pre || !post || !std::ranges::all_of(_AssetBundleManifest->Manifest.Bundles, hasCrc))
    {
        Log::Warning("The content information at {} is malformed.", BaseUrl);
        return false;
    }
    // Both are set together, after all checks, so a failed setup leaves Load refusing.
    _AssetBundleAdditionalInfoPreInstance = pre;
    _AssetBundleAdditionalInfoPostInstance = post;
    return true;
}

void AssetBundleLoader::DiscardManifest()
{
    asset_bundle_loader::Discard(_AssetBundleManifest);
    asset_bundle_loader::Discard(_AssetBundleAdditionalInfoPre);
    asset_bundle_loader::Discard(_AssetBundleAdditionalInfoPost);
    _AssetBundleAdditionalInfoPreInstance = nullptr;
    _AssetBundleAdditionalInfoPostInstance = nullptr;
}

// True means that the table has been requested or is not needed, not that it has arrived.
// SetupManifest must have succeeded before, since BundleOperation reads the CRC table.
bool AssetBundleLoader::LoadOrderTable()
{
    if (!engine::BundleCache::IsReady() || !IsManifestLoaded() || IsManifestError())
        return false;
    if (OrderTableKey.empty() || _AssetBundleOrderTable)
        return true;
    _AssetBundleOrderTable = CreateChild<AssetBundleHolder>(asset_bundle_loader::HolderNodeName("OrderTable"));
    if (_AssetBundleManifest->Manifest.Find(OrderTableKey))
        _AssetBundleOrderTable->Initialize(GetPlatformPath() + " OrderTable", BundleOperation(OrderTableKey));
    else
        _AssetBundleOrderTable->IsError = true;
    return true;
}

bool AssetBundleLoader::IsOrderTableLoaded() const
{
    // Without a key there is no table to wait for, so this counts as loaded.
    return OrderTableKey.empty() || (_AssetBundleOrderTable && _AssetBundleOrderTable->IsLoaded());
}

bool AssetBundleLoader::IsOrderTableError() const
{
    return _AssetBundleOrderTable && _AssetBundleOrderTable->IsError;
}

void AssetBundleLoader::SetupOrderTable()
{
    // An existing instance is kept, so repeated calls do not look the table up again.
    if (!_AssetBundleOrderTableInstance && _AssetBundleOrderTable)
        _AssetBundleOrderTableInstance = _AssetBundleOrderTable->AssetAs<AssetBundleOrderTable>(OrderTableKey);
}

void AssetBundleLoader::DiscardOrderTable()
{
    asset_bundle_loader::Discard(_AssetBundleOrderTable);
    _AssetBundleOrderTableInstance = nullptr;
}

// True means that a reference was recorded, not that the asset is ready; IsLoaded tells that. Each
// successful call is to be matched by one Unload of the same path.
bool AssetBundleLoader::Load(const AssetBundlePath& path)
{
    if (!IsManifestLoaded() || !_AssetBundleAdditionalInfoPreInstance || !_AssetBundleAdditionalInfoPostInstance)
        return false;
    const bool isPacked = _AssetBundleAdditionalInfoPreInstance->IsPackedAsset(path);
    // Look-ups go by the folder, so an asset that its folder's pack lacks could never be found.
    if (!isPacked && _AssetBundleAdditionalInfoPreInstance->IsPackedBundle(path))
        return false;

    Ref<AssetBundleHolder> holder = GetAssetBundleForce(path);
    if (holder)
    {
        // A pack reads just the assets asked for, so the new one must be added. A bundle of its
        // own was requested whole and needs nothing more.
        if (isPacked)
            holder->AddLoad(path.AssetName);
        // Only the holder's count rises. Its dependencies were referenced once, when it was
        // created, and are released once, when this count reaches zero.
        ++holder->ReferenceCount;
    }
    else
    {
        const std::string& name = isPacked ? path.PackedBundleName : path.BundleName;
        // The flag is sticky: once a load has met a manifest error, later loads do not clear it.
        _NoneBundle = _NoneBundle || IsManifestError();
        if (IsManifestError() || !_AssetBundleManifest->Manifest.Find(name))
            return false;
        // The dependencies are gathered before the holder is added, so they stand before it in
        // _AssetBundles and UpdateLoad steps them first.
        holder = AddHolder(name, ReferenceDependencies(name), isPacked ? path.AssetName : std::string());
    }
    // The name goes with the count raised above; without it, Release would ignore the matching
    // Unload.
    holder->ReferencedAssets.insert(path.AssetName);
    return true;
}

// If A needs B and C, and C is already held with a count of 1, C goes to 2 and B gets a new holder
// that starts at 1. The bundle must be in the manifest.
std::vector<Ref<AssetBundleHolder>> AssetBundleLoader::ReferenceDependencies(const std::string& bundleName)
{
    std::vector<Ref<AssetBundleHolder>> dependencies;
    for (const std::string& name : _AssetBundleManifest->Manifest.Find(bundleName)->Dependencies)
    {
        const Ref<AssetBundleHolder> existing = FindHolder(name);
        if (existing)
            ++existing->ReferenceCount;
        dependencies.push_back(existing ? existing : AddHolder(name, {}, {}));
    }
    return dependencies;
}

Ref<AssetBundleHolder> AssetBundleLoader::AddHolder(const std::string& bundleName,
                                                    std::vector<Ref<AssetBundleHolder>> dependencies,
                                                    const std::string& firstAsset)
{
    const auto holder = CreateChild<AssetBundleHolder>(asset_bundle_loader::HolderNodeName(bundleName));
    // This is filled for holders created as dependencies too. They hold no references, but they
    // still have to wait for the bundles they need.
    holder->RequiredBundles = _AssetBundleManifest->Manifest.Find(bundleName)->Dependencies;
    holder->Initialize(bundleName, BundleOperation(bundleName), std::move(dependencies), firstAsset);
    _AssetBundles.push_back(holder);
    return holder;
}

Ref<AssetBundleHolder> AssetBundleLoader::FindHolder(const std::string& bundleName) const
{
    for (const Ref<AssetBundleHolder>& holder : _AssetBundles)
    {
        if (holder->BundleName == bundleName)
            return holder;
    }
    return nullptr;
}

// Returns the holder in whatever state it is, still loading or failed included. If the folder has
// a pack, the pack's holder is returned even for an asset that the pack does not contain.
Ref<AssetBundleHolder> AssetBundleLoader::GetAssetBundleForce(const AssetBundlePath& path) const
{
    if (!_AssetBundleAdditionalInfoPreInstance)
        return nullptr;
    return FindHolder(_AssetBundleAdditionalInfoPreInstance->IsPackedBundle(path) ? path.PackedBundleName
                                                                                  : path.BundleName);
}

Ref<AssetBundleHolder> AssetBundleLoader::GetAssetBundle(const AssetBundlePath& path) const
{
    const Ref<AssetBundleHolder> holder = GetAssetBundleForce(path);
    return holder && holder->IsLoaded() ? holder : nullptr;
}

bool AssetBundleLoader::IsLoading() const
{
    return (HasManifestSet() && !IsManifestLoaded()) ||
           std::ranges::any_of(_AssetBundles, [](const Ref<AssetBundleHolder>& holder) { return !holder->IsLoaded(); });
}

bool AssetBundleLoader::IsDownloaded(const AssetBundlePath& path) const
{
    const Ref<AssetBundleHolder> holder = GetAssetBundleForce(path);
    return holder && holder->IsDownloaded;
}

bool AssetBundleLoader::IsLoaded(const AssetBundlePath& path) const
{
    const Ref<AssetBundleHolder> holder = GetAssetBundleForce(path);
    // The answer is for this asset: a pack can be open without having read it, in which case
    // IsDownloaded is true and this is false.
    return holder && holder->IsAssetLoaded(path.AssetName);
}

bool AssetBundleLoader::IsLoadedOrLoading(const AssetBundlePath& path) const
{
    return static_cast<bool>(GetAssetBundleForce(path));
}

// Does nothing without a holder, so a lock has to follow the Load. Locks add up: two of them need
// two calls of UnLock.
void AssetBundleLoader::Lock(const AssetBundlePath& path)
{
    if (const Ref<AssetBundleHolder> holder = GetAssetBundleForce(path))
    {
        holder->LockedAssets.insert(path.AssetName);
        asset_bundle_loader::ChangeLockCounts(*holder, 1);
    }
}

void AssetBundleLoader::UnLock(const AssetBundlePath& path)
{
    const Ref<AssetBundleHolder> holder = GetAssetBundleForce(path);
    // Only a lock taken for this same asset is undone, so a surplus call cannot lift another
    // asset's lock on the pack.
    if (holder && asset_bundle_loader::EraseOne(holder->LockedAssets, path.AssetName))
        asset_bundle_loader::ChangeLockCounts(*holder, -1);
    // Releases that waited for this unlock are made at once instead of in the next frame.
    ReleaseDeferred();
}

void AssetBundleLoader::UnLockAll()
{
    for (const Ref<AssetBundleHolder>& holder : _AssetBundles)
    {
        // Dependencies are in this list as well, so their counts need no separate step.
        holder->LockCount = 0;
        holder->LockedAssets.clear();
    }
    ReleaseDeferred();
}

// Gives back one reference of one Load. The holder is destroyed at once if that was the last one
// and nothing delays the release.
void AssetBundleLoader::Unload(const AssetBundlePath& path)
{
    const Ref<AssetBundleHolder> holder = GetAssetBundleForce(path);
    if (!holder)
        return;
    if (asset_bundle_loader::CanRelease(*holder))
        asset_bundle_loader::Release(*holder, path.AssetName);
    else if (holder->ReferencedAssets.count(path.AssetName) > holder->DeferredReleases.count(path.AssetName))
        holder->DeferredReleases.insert(path.AssetName);
    // Sweeping the whole list also removes dependencies whose last reference has just gone.
    DestroyHolders([](const AssetBundleHolder& each) { return each.ReferenceCount <= 0; });
}

void AssetBundleLoader::ReleaseDeferred()
{
    bool released = false;
    for (const Ref<AssetBundleHolder>& holder : _AssetBundles)
    {
        if (holder->DeferredReleases.empty() || !asset_bundle_loader::CanRelease(*holder))
            continue;
        for (const std::string& assetName : std::exchange(holder->DeferredReleases, {}))
            asset_bundle_loader::Release(*holder, assetName);
        released = true;
    }
    // The sweep waits for the end of the loop, because it erases from the list being walked.
    if (released)
        DestroyHolders([](const AssetBundleHolder& each) { return each.ReferenceCount <= 0; });
}

// Reference counts are ignored here: only holders that are locked or still loading stay.
void AssetBundleLoader::UnloadAll()
{
    DestroyHolders([](const AssetBundleHolder& holder) { return holder.LockCount == 0 && holder.IsLoaded(); });
}

// Removes the matching holders from the list together with their nodes. References to dependencies
// are not lowered here; Release and DropFailedHolders do that beforehand.
void AssetBundleLoader::DestroyHolders(const std::function<bool(const AssetBundleHolder&)>& isUnwanted)
{
    std::erase_if(_AssetBundles, [&](const Ref<AssetBundleHolder>& holder) {
        if (!isUnwanted(*holder))
            return false;
        holder->GetNode()->Destroy();
        return true;
    });
}

void AssetBundleLoader::DropFailedHolders()
{
    // Names are gathered in a first pass, so that a holder is found to depend on a failed bundle
    // wherever either stands in the list.
    std::set<std::string> failed;
    for (const Ref<AssetBundleHolder>& holder : _AssetBundles)
    {
        if (holder->IsError)
            failed.insert(holder->BundleName);
    }
    if (failed.empty())
        return;

    const auto hasFailed = [&](const std::string& name) { return failed.contains(name); };
    for (const Ref<AssetBundleHolder>& holder : _AssetBundles)
    {
        // If B fails and A, still loading, needs B and C, then A could not finish and is dropped
        // with B, and C loses A's reference. Holders that are already loaded stay. One pass is
        // enough, because RequiredBundles includes indirect needs.
        if (holder->IsError || (!holder->IsLoaded() && std::ranges::any_of(holder->RequiredBundles, hasFailed)))
        {
            Log::Warning("AssetBundle({}) cannot be loaded and is dropped.", holder->BundleName);
            // The mark makes the sweep below take the dependent holders too.
            holder->IsError = true;
            asset_bundle_loader::ReleaseDependencies(*holder);
        }
    }
    DestroyHolders([](const AssetBundleHolder& holder) { return holder.IsError; });
}

// Advances the loads on request, besides the holders' own frame step. Finished holders are stepped
// as well, which Step allows for.
void AssetBundleLoader::UpdateLoad()
{
    for (const Ref<AssetBundleHolder>& holder : _AssetBundles)
        holder->Step();
}

std::vector<Shared<engine::Asset>> AssetBundleLoader::GetCachingBundleAssetObjects() const
{
    std::vector<Shared<engine::Asset>> objects;
    // The search goes through the child nodes instead of _AssetBundles, so the order table's
    // assets are included.
    for (const Ref<AssetBundleHolder>& holder : GetComponentsInChildren<AssetBundleHolder>())
    {
        for (const auto& [name, assets] : holder->Assets)
            objects.insert(objects.end(), assets.begin(), assets.end());
    }
    return objects;
}

std::string AssetBundleLoader::GetPlatformPath()
{
    return engine::content_layout::Platform;
}

std::string AssetBundleLoader::GetManifestPath() const
{
    // The manifest is named after the platform, so with base "b" and platform "p" the path is
    // "b/p/p".
    return GetAssetBundlePath(GetPlatformPath());
}

std::string AssetBundleLoader::GetAdditionalInfoPrePath() const
{
    return GetAssetBundlePath(engine::content_layout::PreInformation);
}

std::string AssetBundleLoader::GetAdditionalInfoPostPath() const
{
    return GetAssetBundlePath(engine::content_layout::PostInformation);
}

std::string AssetBundleLoader::GetAssetBundlePath(const std::string& bundleName) const
{
    return BaseUrl + "/" + GetPlatformPath() + "/" + bundleName;
}

AssetBundleOperationInfo AssetBundleLoader::UncachedOperation(const std::string& url) const
{
    return {.Uri = url, .Hash = {}, .Crc = 0, .TimeoutTime = TimeoutTime, .RetryWaitTime = RetryWaitTime};
}

// The name must be in the manifest and SetupManifest must have succeeded: Find's result is used
// without a null test, and value() throws without a CRC.
AssetBundleOperationInfo AssetBundleLoader::BundleOperation(const std::string& bundleName) const
{
    AssetBundleOperationInfo info = UncachedOperation(GetAssetBundlePath(bundleName));
    info.Hash = _AssetBundleManifest->Manifest.Find(bundleName)->Hash;
    info.Crc = _AssetBundleAdditionalInfoPostInstance->GetCrc(bundleName).value();
    return info;
}

} // namespace SorvaneLibrary
