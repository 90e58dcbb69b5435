#pragma once

#include "core/Core.h"
#include "core/Singleton.h"

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace SorvaneLibrary
{
class AssetBundleLoader;
}

/// The game's one entry point to downloaded content: it prepares and caches the content set, and loads assets by path.
///
/// Queue paths with LoadASync, wait until IsLoading is false, take them with GetAsset, Lock what must survive the next
/// UnloadAll, and Unload each path when done.
class AssetBundleSystem : public Singleton<AssetBundleSystem>
{
public:
    enum class PHASE
    {
        NONE,
        WAIT_PREPARATION,
        REQUEST_MANIFEST,
        WAIT_MANIFEST,
        CHECK_CACHING_FILES,
        WAIT_CACHE_REQUEST,
        REQUEST_ORDER_TABLE_FOR_ORDER,
        WAIT_ORDER_TABLE_FOR_ORDER,
        REQUEST_CACHING_ORDER_0,
        WAIT_CACHING_ORDER_0,
        REQUEST_CACHING_ORDER_1,
        WAIT_CACHING_ORDER_1,
        REQUEST_ORDER_TABLE_FOR_ALL,
        WAIT_ORDER_TABLE_FOR_ALL,
        REQUEST_CACHING_ALL,
        WAIT_CACHING_ALL,
        READY,
        ERROR,
    };

    float DynamicSpeedUpSpan = 1.0f;
    float DynamicSpeedDownSpan = 0.5f;
    int DynamicSpeedHi = 3;
    int DynamicSpeedMid = 1;
    int DynamicSpeedLo = 0;
    int DynamicSpeedMax = 20;
    float DynamicSpeedUpTime = 1.0f / 28.0f;
    float DynamicSpeedDownTime = 1.0f / 27.0f;
    /// Tries the loader's own BaseUrl before the addresses that the login hands out.
    bool DownloadFromFixUrl = false;
    /// The addresses that the login hands out, or nothing until it has them; the content waits for them. The login
    /// lies above this library and fills it when it is made.
    static inline std::function<std::optional<std::vector<std::string>>()> CdnSource;

    Ref<SorvaneLibrary::AssetBundleLoader> Loader;
    PHASE Phase = PHASE::NONE;
    /// Kept for the home screen, which sets it while it holds locks on its bundles.
    bool IsHomeAssetBundleLocked = false;

    void Init() override;
    void Move() override;

    /// Restarts; the content set is prepared again once the login knows its addresses.
    void Initialize();
    /// Not called yet: a settings entry that frees the downloaded bundles would call this.
    engine::Task ClearCache();
    void RequestStartCaching(bool cacheAll);

    bool IsPreparing() const { return Phase < PHASE::WAIT_CACHE_REQUEST; }
    bool IsNeedCaching() const { return Phase == PHASE::WAIT_CACHE_REQUEST; }
    bool IsCaching() const { return Phase > PHASE::WAIT_CACHE_REQUEST && Phase < PHASE::READY; }
    bool IsOrder0Ready() const;
    bool IsReady() const { return Phase == PHASE::READY; }
    float GetCacheProgress() const;

    void SetCachingSpeedZero() { SetSpeedPreset(0, 0); }
    void SetCachingSpeedLo() { SetSpeedPreset(DynamicSpeedLo, DynamicSpeedMax); }
    void SetCachingSpeedMid() { SetSpeedPreset(DynamicSpeedMid, DynamicSpeedMax); }
    void SetCachingSpeedHi() { SetSpeedPreset(DynamicSpeedHi, DynamicSpeedMax); }
    int GetCachingSpeed() const;
    void SetCachingSpeed(int parallelDownloads);

    void LoadASync(const std::string& path);
    /// Starts the load at once, without the queue.
    void Load(const std::string& path);
    bool IsLoading() const;
    bool IsLoaded(const std::string& path) const;

    /// Empty, after a warning, for a path that is not loaded.
    Shared<engine::Asset> GetAsset(const std::string& path) const;

    /// Shared<T> for an asset class; Ref<T> for a component, which is taken from the template at the path.
    template <class T>
    auto GetAsset(const std::string& path) const
    {
        if constexpr (std::is_base_of_v<engine::Component, T>)
        {
            const Ref<engine::Node> root = GetTemplateRoot(path);
            return root ? root->GetComponent<T>() : Ref<T>();
        }
        else
        {
            const Shared<engine::Asset> asset = GetAsset(path);
            Shared<T> typed = asset.As<T>();
            if (asset && !typed)
                WarnAssetMissing(path);
            return typed;
        }
    }

    void Lock(const std::string& path);
    void UnLock(const std::string& path);
    void Unload(const std::string& path);
    void UnLockAll();
    void UnloadAll();
    /// Not called yet: a scene change that opens a scene on its own would call this.
    void LoadLevel(const std::string& path);
    /// Not called yet: a scene opened beside the current one would load through this.
    void LoadLevelAdditive(const std::string& path);
    std::vector<Shared<engine::Asset>> GetCachingBundleAssetObjects() const;

private:
    /// Asset paths by bundle name.
    using PathsByBundle = std::map<std::string, std::string>;

    static void WarnAssetMissing(const std::string& path);
    Ref<engine::Node> GetTemplateRoot(const std::string& path) const;

    PHASE StepPhase();
    PHASE StepPreparation();
    PHASE StepManifestRequest();
    PHASE StepManifestWait();
    PHASE StepOrderTableWait(PHASE next);
    PHASE StepCachingWait(PHASE next) const;
    void _NextCdn();
    void SetSpeedPreset(int floor, int ceiling);
    void _UpdateDynamicDownloadSpeed();

    engine::Task _Load();
    void StartQueuedLoads(PathsByBundle& requested);
    void FinishLoads(PathsByBundle& requested);

    /// The paths queued and not yet started.
    std::deque<std::string> _Loading;
    size_t _RequestedCount = 0;
    bool _IsLoadTaskStarted = false;
    std::vector<std::string> _Cdns;
    size_t _CdnCursor = 0;
    float _DynamicDownloadSpeedChangeWait = 0.0f;
    std::deque<float> _DeltaTimes;
    int _DynamicSpeedMax = 0;
    int _DynamicSpeedMin = 0;
};
