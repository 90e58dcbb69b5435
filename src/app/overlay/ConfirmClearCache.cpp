#include "app/overlay/ConfirmClearCache.h"

#include "core/audio/AudioSystem.h"
#include "core/bundles/AssetBundleSystem.h"
#include "engine/assets/BundleCache.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/Dialog.h"
#include "userdata/persist/Persist.h"

REFLECT(ConfirmClearCache, HudManagerBase, METHODS(OnClearCacheOk, OnClearCacheCancel));

void ConfirmClearCache::OnClearCacheOk()
{
    AudioSystem::Instance()->Play("system_decide_01");
    const bool isCleared = engine::BundleCache::Clear();
    if (!isCleared)
        Log::Error("Clean cache failed.");

    // Even a failed delete may have taken some bundles, so the content is checked anew either way.
    Persist::dlc.Data().Version.clear();
    Persist::dlc.Flush();
    AssetBundleSystem::Instance()->Initialize();

    const char* message = isCleared ? "キャッシュをクリアしました。" : "キャッシュをクリアできませんでした。";
    CommonHudManager::Instance()->Dialog()->RequestStart(message, "OK", "", false, nullptr, nullptr,
                                                         "キャッシュクリア");
    RequestEnd();
}

void ConfirmClearCache::OnClearCacheCancel()
{
    AudioSystem::Instance()->Play("system_cancel_01");
    RequestEnd();
}
