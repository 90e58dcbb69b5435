/*
 * Finds the manifest bundles that are missing from the engine's cache and downloads them in the
 * background. CheckCachingBundle collects the missing names over several frames, Cache or CacheAll
 * copies the wanted ones into a queue, and CallUpdate feeds that queue to cacher child nodes and
 * collects the finished ones. The check has to be complete before a step begins, because a step
 * draws only on the names found so far. IsCaching and CacheProgress both compare the two counts of
 * the current step.
 */
#include "core/bundles/AssetBundleLoader.h"

#include "core/bundles/AssetBundleCacher.h"
#include "core/bundles/AssetBundleHolderManifest.h"
#include "core/bundles/AssetBundleOrderTable.h"
#include "engine/assets/BundleCache.h"

namespace SorvaneLibrary
{

bool AssetBundleLoader::CheckCachingBundle()
{
    if (!_IsCacheTargetChecking && !_IsCacheTargetChecked)
        _CacheCheck = StartTask(_CheckCachingBundle());
    return _IsCacheTargetChecked;
}

engine::Task AssetBundleLoader::_CheckCachingBundle()
{
    _IsCacheTargetChecking = true;
    // Works on a copy, because the loop is suspended between frames and the manifest holder may
    // change meanwhile.
    const std::vector<AssetBundleManifest::Entry> bundles = _AssetBundleManifest->Manifest.Bundles;
    std::vector<AssetBundleManifest::Entry> cached;
    int checked = 0;
    for (const AssetBundleManifest::Entry& bundle : bundles)
    {
        if (engine::BundleCache::IsCached(bundle.Name, bundle.Hash))
        {
            cached.push_back(bundle);
        }
        else
        {
            _IsCacheTargetExist = true;
            _CacheTargetBundleNames.push_back(bundle.Name);
        }
        // With a speed of 15, 40 bundles pause after the 15th and the 30th; the lower bound of 1
        // keeps the modulo from dividing by zero.
        if (++checked % std::max(CacheTargetCheckSpeed, 1) == 0)
            co_await engine::NextFrame();
    }
    // Reported as done before the marking below, so callers can go on while that is spread over
    // further frames.
    _IsCacheTargetChecking = false;
    _IsCacheTargetChecked = true;

    int marked = 0;
    for (const AssetBundleManifest::Entry& bundle : cached)
    {
        engine::BundleCache::MarkAsUsed(bundle.Name, bundle.Hash);
        if (++marked % std::max(MarkSpeed, 1) == 0)
            co_await engine::NextFrame();
    }
}

bool AssetBundleLoader::Cache(int order)
{
    if (!engine::BundleCache::IsReady() || !HasManifestSet())
        return false;
    if (IsManifestError() || OrderTableKey.empty())
        return CacheAll();

    SetupOrderTable();
    // An order outside the table queues nothing but still returns true, so the caller moves on: a
    // table with one group has no work for Cache(1).
    if (_AssetBundleOrderTableInstance && order >= 0 &&
        order < std::ssize(_AssetBundleOrderTableInstance->OrderTableList))
    {
        const AssetBundleOrderTable::FileList& group = _AssetBundleOrderTableInstance->OrderTableList[order];
        BeginCachingStep([&](const std::string& name) { return group.Contains(name); });
    }
    return true;
}

bool AssetBundleLoader::CacheAll()
{
    if (!engine::BundleCache::IsReady() || !HasManifestSet())
        return false;
    if (IsManifestError())
        _NoneBundle = true;
    else
        BeginCachingStep([this](const std::string& name) { return name != OrderTableKey; });
    return true;
}

void AssetBundleLoader::BeginCachingStep(const std::function<bool(const std::string&)>& isWanted)
{
    // Drops the previous step with its counts, so progress starts again from zero for each step.
    CancelCaching();
    std::ranges::copy_if(_CacheTargetBundleNames, std::back_inserter(_CachingBundleNames), isWanted);
    _CachingBundleNum = static_cast<int>(_CachingBundleNames.size());
}

void AssetBundleLoader::CancelCaching()
{
    for (const Ref<AssetBundleCacher>& cacher : _CachingAssetBundles)
        cacher->GetNode()->Destroy();
    _CachingAssetBundles.clear();
    _CachingBundleNames.clear();
    _CachingBundleNum = _CachedBundleNum = _CachingErrorCount = 0;
}

void AssetBundleLoader::CallUpdate()
{
    if (IsCallUpdate)
        StepCaching();
}

void AssetBundleLoader::StepCaching()
{
    if (_CachingBundleNum == _CachedBundleNum)
        return;
    while (!_CachingBundleNames.empty() && engine::BundleCache::IsReady() &&
           std::ssize(_CachingAssetBundles) < CachingProcessMax)
    {
        const std::string& name = _CachingBundleNames.front();
        _CachingAssetBundles.push_back(CreateChild<AssetBundleCacher>("CachingBundleHolder (" + name + ")"));
        _CachingAssetBundles.back()->Initialize(name, BundleOperation(name));
        // Popped last, because name refers to the front element.
        _CachingBundleNames.pop_front();
    }
    CollectCachers();
}

void AssetBundleLoader::CollectCachers()
{
    std::erase_if(_CachingAssetBundles, [this](const Ref<AssetBundleCacher>& cacher) {
        if (!cacher->IsLoaded)
            return false;
        if (cacher->IsError)
        {
            // A failed bundle goes back to the front and is tried again. The cached count stays
            // put, so IsCaching remains true, and the error count adds up failed attempts over the
            // whole step, not per bundle.
            _CachingBundleNames.push_front(cacher->BundleName);
            ++_CachingErrorCount;
        }
        else
        {
            ++_CachedBundleNum;
        }
        cacher->GetNode()->Destroy();
        return true;
    });
}

float AssetBundleLoader::CacheProgress() const
{
    if (_NoneBundle)
        return 1.0f;
    // With 3 of 12 bundles cached this gives 0.25; an empty step gives 0 instead of dividing by
    // zero.
    return _CachingBundleNum == 0 ? 0.0f : static_cast<float>(_CachedBundleNum) / static_cast<float>(_CachingBundleNum);
}

} // namespace SorvaneLibrary
