/*
 * Drives a content set from start-up to ready and serves asset requests by path. Move advances a
 * phase machine by at most one phase per call: locations, manifest, cache check, then order table
 * and caching once requested. A failure resets the loader and starts again from the manifest at
 * the next location. Separately, LoadASync queues paths for one long-running task, which hands
 * them to the loader a few downloads at a time. Init has to come first, since it fetches the
 * Loader that the other methods use.
 */
#include "core/bundles/AssetBundleSystem.h"

#include "core/bundles/AssetBundleLoader.h"
#include "engine/assets/BundleCache.h"

#include <numeric>

using SorvaneLibrary::AssetBundlePath;

REFLECT(AssetBundleSystem, engine::Component,
        FIELDS(DynamicSpeedUpSpan, DynamicSpeedDownSpan, DynamicSpeedHi, DynamicSpeedMid, DynamicSpeedLo,
               DynamicSpeedMax, DynamicSpeedUpTime, DynamicSpeedDownTime, DownloadFromFixUrl));

namespace asset_bundle_system
{

constexpr size_t MaxRequestedBundles = 8;
// Span of recent frame times that is averaged to tune the download speed.
constexpr float FrameTimeWindowSeconds = 1.0f;

void WarnBundleMissing(const std::string& path)
{
    Log::Warning(" AssetBundle ( {0} ) not found.", path);
}

} // namespace asset_bundle_system

void AssetBundleSystem::Init()
{
    Loader = GetComponent<SorvaneLibrary::AssetBundleLoader>();
    _Cdns.clear();
    // StepPhase does nothing in NONE, so the machine rests until Initialize moves it on.
    Phase = PHASE::NONE;
}

void AssetBundleSystem::Move()
{
    // Comes before StepPhase so that downloads collected in this call already count when the
    // waiting phases test for completion.
    Loader->CallUpdate();
    Phase = StepPhase();
    if (IsCaching())
        _UpdateDynamicDownloadSpeed();
}

void AssetBundleSystem::Initialize()
{
    Loader->Initialize();
    SetCachingSpeedLo();
    // StepPreparation appends to this list, so it has to start out empty. The cursor is left as it
    // is and is brought back into range when the manifest is requested.
    _Cdns.clear();
    Phase = PHASE::WAIT_PREPARATION;
}

engine::Task AssetBundleSystem::ClearCache()
{
    Initialize();
    // Overrides the phase set by Initialize, so that Move cannot begin a manifest request while
    // the cache is being cleared. Start-up resumes afterwards even if clearing failed.
    Phase = PHASE::NONE;
    co_await engine::NextFrame();
    if (!engine::BundleCache::Clear())
        Log::Error("Clean cache failed.");
    Phase = PHASE::WAIT_PREPARATION;
}

void AssetBundleSystem::RequestStartCaching(bool cacheAll)
{
    if (IsNeedCaching())
        Phase = cacheAll ? PHASE::REQUEST_ORDER_TABLE_FOR_ALL : PHASE::REQUEST_ORDER_TABLE_FOR_ORDER;
    else
        Log::Error("Invalid Cache Request.");
}

bool AssetBundleSystem::IsOrder0Ready() const
{
    // These phases come after group 0 has finished. When everything is cached in one step, the
    // answer stays false until READY.
    return Phase == PHASE::REQUEST_CACHING_ORDER_1 || Phase == PHASE::WAIT_CACHING_ORDER_1 || Phase == PHASE::READY;
}

float AssetBundleSystem::GetCacheProgress() const
{
    return Loader->CacheProgress();
}

// Returns the phase for the next call; returning Phase itself means to stay and try the same step
// again.
AssetBundleSystem::PHASE AssetBundleSystem::StepPhase()
{
    using enum PHASE;
    switch (Phase)
    {
    case WAIT_PREPARATION: return StepPreparation();
    case REQUEST_MANIFEST: return StepManifestRequest();
    case WAIT_MANIFEST: return StepManifestWait();
    case CHECK_CACHING_FILES:
        if (!Loader->CheckCachingBundle())
            return Phase;
        // With nothing missing, the order table and caching phases are skipped. Otherwise the
        // machine rests until RequestStartCaching picks one of the two routes.
        return Loader->IsCacheTargetExist() ? WAIT_CACHE_REQUEST : READY;
    case REQUEST_ORDER_TABLE_FOR_ORDER: return Loader->LoadOrderTable() ? WAIT_ORDER_TABLE_FOR_ORDER : Phase;
    case WAIT_ORDER_TABLE_FOR_ORDER: return StepOrderTableWait(REQUEST_CACHING_ORDER_0);
    case REQUEST_CACHING_ORDER_0: return Loader->Cache(0) ? WAIT_CACHING_ORDER_0 : Phase;
    case WAIT_CACHING_ORDER_0: return StepCachingWait(REQUEST_CACHING_ORDER_1);
    case REQUEST_CACHING_ORDER_1: return Loader->Cache(1) ? WAIT_CACHING_ORDER_1 : Phase;
    case REQUEST_ORDER_TABLE_FOR_ALL: return Loader->LoadOrderTable() ? WAIT_ORDER_TABLE_FOR_ALL : Phase;
    case WAIT_ORDER_TABLE_FOR_ALL: return StepOrderTableWait(REQUEST_CACHING_ALL);
    case REQUEST_CACHING_ALL: return Loader->CacheAll() ? WAIT_CACHING_ALL : Phase;
    case WAIT_CACHING_ORDER_1:
    case WAIT_CACHING_ALL: return StepCachingWait(READY);
    case ERROR:
        // The loader is reset before the manifest is requested again, while the list of locations
        // is kept. With a single location, that same one is tried again.
        Loader->Initialize();
        _NextCdn();
        return REQUEST_MANIFEST;
    case NONE:
    case WAIT_CACHE_REQUEST:
    case READY: break;
    }
    return Phase;
}

AssetBundleSystem::PHASE AssetBundleSystem::StepPreparation()
{
    // No source, or a source without an answer yet, keeps the machine in this phase, and it asks
    // again on the next call.
    const auto locations = CdnSource ? CdnSource() : std::nullopt;
    if (!locations)
        return Phase;
    // The loader's own address goes in ahead of the supplied locations.
    if (DownloadFromFixUrl)
        _Cdns.push_back(Loader->BaseUrl);
    _Cdns.insert(_Cdns.end(), locations->begin(), locations->end());
    return PHASE::REQUEST_MANIFEST;
}

AssetBundleSystem::PHASE AssetBundleSystem::StepManifestRequest()
{
    if (_Cdns.empty())
        return Phase;
    // The list may have been rebuilt with fewer entries since the cursor was last moved.
    if (_CdnCursor >= _Cdns.size())
        _CdnCursor = 0;
    Loader->SetBaseUrl(_Cdns[_CdnCursor]);
    Loader->LoadManifest();
    return PHASE::WAIT_MANIFEST;
}

AssetBundleSystem::PHASE AssetBundleSystem::StepManifestWait()
{
    if (Loader->IsManifestError())
        return PHASE::ERROR;
    if (!Loader->IsManifestLoaded())
        return Phase;
    // A manifest that downloaded well but is rejected by SetupManifest also leads on to the next
    // location.
    return Loader->SetupManifest() ? PHASE::CHECK_CACHING_FILES : PHASE::ERROR;
}

AssetBundleSystem::PHASE AssetBundleSystem::StepOrderTableWait(PHASE next)
{
    if (Loader->IsOrderTableError())
        return PHASE::ERROR;
    if (!Loader->IsOrderTableLoaded())
        return Phase;
    Loader->SetupOrderTable();
    return next;
}

AssetBundleSystem::PHASE AssetBundleSystem::StepCachingWait(PHASE next) const
{
    // Tested first, because failed bundles are queued again and IsCaching would stay true through
    // endless retries.
    if (Loader->IsCachingError())
        return PHASE::ERROR;
    return Loader->IsCaching() ? Phase : next;
}

void AssetBundleSystem::_NextCdn()
{
    // With two locations the cursor goes 0, 1, 0, so a failing set is retried in turn without end.
    if (++_CdnCursor >= _Cdns.size())
        _CdnCursor = 0;
}

int AssetBundleSystem::GetCachingSpeed() const
{
    return Loader->CachingProcessMax;
}

void AssetBundleSystem::SetCachingSpeed(int parallelDownloads)
{
    // Lowering the limit stops no running download; the loader just starts no new one until the
    // number falls below it.
    Loader->CachingProcessMax = parallelDownloads;
}

void AssetBundleSystem::SetSpeedPreset(int floor, int ceiling)
{
    // Starts at the floor; the dynamic adjustment then moves the speed one step at a time between
    // floor and ceiling.
    SetCachingSpeed(floor);
    _DynamicSpeedMin = floor;
    _DynamicSpeedMax = ceiling;
}

void AssetBundleSystem::_UpdateDynamicDownloadSpeed()
{
    const auto total = [this] { return std::accumulate(_DeltaTimes.begin(), _DeltaTimes.end(), 0.0f); };
    _DeltaTimes.push_back(engine::Time::Delta());
    // Drops the oldest times until the rest fit the window: steady frames of 0.02 seconds keep
    // about 50 entries. A single frame longer than the window empties the list, hence the check
    // for empty before the division below.
    while (total() > asset_bundle_system::FrameTimeWindowSeconds)
        _DeltaTimes.pop_front();

    // After each change the speed is held for the matching span, so the effect can show in the
    // average before the next change.
    _DynamicDownloadSpeedChangeWait = std::max(0.0f, _DynamicDownloadSpeedChangeWait - engine::Time::Delta());
    if (_DynamicDownloadSpeedChangeWait > 0.0f || _DeltaTimes.empty())
        return;

    const float average = total() / static_cast<float>(_DeltaTimes.size());
    // Short frames leave room for one more parallel download; long frames take one away. An
    // average between the two thresholds changes nothing.
    if (average < DynamicSpeedUpTime && GetCachingSpeed() < _DynamicSpeedMax)
    {
        SetCachingSpeed(GetCachingSpeed() + 1);
        _DynamicDownloadSpeedChangeWait = DynamicSpeedUpSpan;
    }
    else if (average > DynamicSpeedDownTime && GetCachingSpeed() > _DynamicSpeedMin)
    {
        SetCachingSpeed(GetCachingSpeed() - 1);
        _DynamicDownloadSpeedChangeWait = DynamicSpeedDownSpan;
    }
}

void AssetBundleSystem::LoadASync(const std::string& path)
{
    _Loading.push_back(path);
    // The exchange returns the old flag, so only the first request starts the task; later ones
    // just join the queue that it polls.
    if (!std::exchange(_IsLoadTaskStarted, true))
        StartTask(_Load());
}

engine::Task AssetBundleSystem::_Load()
{
    PathsByBundle requested;
    for (;;)
    {
        // Starting comes before finishing, so a bundle that is already available leaves the list
        // in the same pass. The count is published before the task suspends, so IsLoading sees no
        // gap between queue and list.
        StartQueuedLoads(requested);
        FinishLoads(requested);
        _RequestedCount = requested.size();
        co_await engine::NextFrame();
    }
}

void AssetBundleSystem::StartQueuedLoads(PathsByBundle& requested)
{
    // The assets of one pack share a download, so they count once against the limit.
    const auto downloadCount = [&] {
        std::set<std::string> folders;
        for (const auto& [bundleName, path] : requested)
            folders.insert(AssetBundlePath(path).PackedBundleName);
        return folders.size();
    };
    // The limit is tested before each path is taken: two assets from "ui/" and one from "bgm/"
    // count as 2. At the limit the remaining paths stay queued in order for a later frame.
    while (!_Loading.empty() && downloadCount() < asset_bundle_system::MaxRequestedBundles)
    {
        const AssetBundlePath path(_Loading.front());
        _Loading.pop_front();
        // The bundle is already under way, so the repeated request is dropped without a second
        // call to the loader. Paths that differ only in case count as the same bundle.
        if (requested.contains(path.BundleName))
            continue;
        if (Loader->Load(path))
            requested.emplace(path.BundleName, path.FilePath);
        else
            asset_bundle_system::WarnBundleMissing(path.FilePath);
    }
}

void AssetBundleSystem::FinishLoads(PathsByBundle& requested)
{
    std::erase_if(requested, [this](const PathsByBundle::value_type& entry) {
        const AssetBundlePath path(entry.second);
        // Neither loaded nor loading means the loader no longer holds the request, so waiting on
        // would never end. The warning is left out while the system is preparing.
        const bool isDropped = !Loader->IsLoadedOrLoading(path);
        if (isDropped && !IsPreparing())
            asset_bundle_system::WarnBundleMissing(path.FilePath);
        return isDropped || Loader->GetAssetBundle(path);
    });
}

void AssetBundleSystem::Load(const std::string& path)
{
    // Goes straight to the loader, past the queue and its download limit, and the result is not
    // reported.
    Loader->Load(AssetBundlePath(path));
}

bool AssetBundleSystem::IsLoading() const
{
    // Covers the loader's own work, paths still queued and requests the task has not finished
    // with.
    return Loader->IsLoading() || !_Loading.empty() || _RequestedCount > 0;
}

bool AssetBundleSystem::IsLoaded(const std::string& path) const
{
    return Loader->IsLoaded(AssetBundlePath(path));
}

Shared<engine::Asset> AssetBundleSystem::GetAsset(const std::string& path) const
{
    const AssetBundlePath names(path);
    const Ref<SorvaneLibrary::AssetBundleHolder> holder = Loader->GetAssetBundle(names);
    // A missing holder and a missing asset inside a holder are warned about separately; both give
    // the caller null.
    if (!holder)
    {
        Log::Warning(" AssetBundleHolder ( {0} ) not found.", path);
        return nullptr;
    }
    Shared<engine::Asset> asset = holder->Find(names.AssetName, path);
    if (!asset)
        WarnAssetMissing(path);
    return asset;
}

Ref<engine::Node> AssetBundleSystem::GetTemplateRoot(const std::string& path) const
{
    const Shared<engine::Template> objectTemplate = GetAsset<engine::Template>(path);
    return objectTemplate ? objectTemplate->Root() : nullptr;
}

void AssetBundleSystem::WarnAssetMissing(const std::string& path)
{
    Log::Warning(" Asset in AssetBundle ( {0} ) not found.", path);
}

void AssetBundleSystem::Lock(const std::string& path)
{
    Loader->Lock(AssetBundlePath(path));
}
void AssetBundleSystem::UnLock(const std::string& path)
{
    Loader->UnLock(AssetBundlePath(path));
}
void AssetBundleSystem::Unload(const std::string& path)
{
    Loader->Unload(AssetBundlePath(path));
}
void AssetBundleSystem::UnLockAll()
{
    Loader->UnLockAll();
}
void AssetBundleSystem::UnloadAll()
{
    Loader->UnloadAll();
}
void AssetBundleSystem::LoadLevel(const std::string& path)
{
    // Only the bare name is passed on, so "Levels/Town.scene" loads "Town". The bundle is neither
    // loaded nor checked here.
    engine::Scenes::Load(AssetBundlePath(path).AssetName);
}

void AssetBundleSystem::LoadLevelAdditive(const std::string& path)
{
    engine::Scenes::LoadAdditive(AssetBundlePath(path).AssetName);
}

std::vector<Shared<engine::Asset>> AssetBundleSystem::GetCachingBundleAssetObjects() const
{
    return Loader->GetCachingBundleAssetObjects();
}
