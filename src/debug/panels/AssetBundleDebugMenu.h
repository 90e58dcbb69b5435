#pragma once

#include "debug/DebugMenuPanelBase.h"

/// The "AssetBundleDebug" panel: which bundles are being downloaded, loaded or held, and a button that unloads them.
class AssetBundleDebugMenu : public DebugMenuPanelBase
{
public:
    std::string ActiveBundleVersion;
    bool CachingReady = false;
    bool LoadASync = false;
    bool UnloadAllLoadedObject = false;
    DebugAction UnloadAll;
    bool StopReleaseAssetOnCaching = false;
    bool AbortOnManualRetrying = false;
    std::string CachingAssetBundles;
    std::string LoadingAssetBundles;
    std::string AssetBundles;
    bool InfiniteCaching = false;

    /// Not called yet: a debug panel that sets the bundles' version would call this.
    void SetVersion(const std::string& version);

protected:
    void OnCreated() override;
    void OnFrame() override;
};
