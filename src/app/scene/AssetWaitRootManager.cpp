/*
 * Holds the player on a progress screen until the bundles are there, then loads the next scene.
 * One task runs the steps in order: wait for the bundle system to settle, fade in, check the
 * cache, download, fade out. If all bundles are ready at the start, the screen is passed over. The
 * download is requested before the data check ends, so it can already proceed behind it.
 */
#include "app/scene/AssetWaitRootManager.h"

#include "battle/presentation/screen/SubEffectSystem.h"
#include "core/audio/AudioSystem.h"
#include "core/bundles/AssetBundleSystem.h"
#include "engine/assets/BundleCache.h"
#include "engine/platform/TextFormat.h"
#include "engine/ui/Widgets.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/Dialog.h"
#include "ui/framework/overlays/Fader.h"
#include "ui/framework/overlays/TipsMenu.h"

REFLECT_ENUM(AssetWaitRootManager::LoadType, ORDER_0, ALL);
REFLECT(AssetWaitRootManager, engine::Component,
        FIELDS(LoadOrder, NextScene, ShowTips, LoadProgressSlider, LoadProgressText));

namespace asset_wait_root_manager
{

/// Long enough to read a step's text.
constexpr float StepPauseSeconds = 0.3f;

} // namespace asset_wait_root_manager

void AssetWaitRootManager::OnCreated()
{
    AudioSystem::Instance()->Play("bgm_10004");
    StartTask(_AssetWaitSequence());
}

engine::Task AssetWaitRootManager::_AssetWaitSequence()
{
    const Ref<AssetBundleSystem> bundles = AssetBundleSystem::Instance();
    const Ref<CommonHudManager> hud = CommonHudManager::Instance();
    // ERROR lasts one frame between two content servers, and must not pass for "nothing to download".
    co_await engine::While(
        [bundles] { return bundles->IsPreparing() || bundles->Phase == AssetBundleSystem::PHASE::ERROR; });

    // Asks for all bundles, whatever LoadOrder says; with ORDER_0 the screen may therefore appear
    // and find at once that it has enough.
    if (!bundles->IsReady())
    {
        hud->Fader()->RequestEnd();
        SubEffectSystem::Instance()->RunTouchDragEffect();
        if (ShowTips)
            hud->Tips()->RequestStart(TIPS_TYPE::FIRST_DL);
        Show("データチェック中", 0.0f);
        StartCaching();
        co_await engine::While([hud] { return hud->Fader()->IsBusy(); });

        co_await CheckData();
        co_await Download();
        // Asked once more because the loop in Download may have ended, or never have run, before a
        // failure was noticed.
        TellOfStoreFailure();
        hud->Fader()->RequestStart();
        if (ShowTips)
            hud->Tips()->RequestEnd();
        // The scene changes only once the screen is fully covered.
        co_await engine::Until([hud] { return hud->Fader()->IsFadeOuted(); });
    }
    engine::Scenes::Load(NextScene);
}

engine::Task AssetWaitRootManager::CheckData()
{
    const float start = engine::Time::Now();
    while (!engine::BundleCache::IsReady())
    {
        // The bar follows the clock, not the work: after 15 of the 30 seconds it stands at 0.5 *
        // 0.9 = 0.45. From 30 seconds on it rests at 0.9 until the cache is ready, as the loop
        // itself has no time limit.
        LoadProgressSlider->SetValue(engine::Clamp01((engine::Time::Now() - start) / _DataCheckMaxTime) *
                                     _DataCheckProgressMax);
        co_await engine::NextFrame();
    }
    Show("データチェック完了", 1.0f);
    co_await engine::Seconds(asset_wait_root_manager::StepPauseSeconds);
}

engine::Task AssetWaitRootManager::Download()
{
    Show("0.00 %", 0.0f);
    co_await engine::Seconds(asset_wait_root_manager::StepPauseSeconds);
    // Ends when the needed bundles are ready, not when the progress reaches 1. A progress of
    // 0.4256 is shown as "42.56 %", and the full mark is written after the loop.
    while (!HasEnough())
    {
        // After a change of content server the download must be asked for anew.
        if (AssetBundleSystem::Instance()->IsNeedCaching())
            StartCaching();
        TellOfStoreFailure();
        const float progress = engine::Clamp01(AssetBundleSystem::Instance()->GetCacheProgress());
        Show(engine::FormatText("{0:0.00} %", progress * 100.0f), progress);
        co_await engine::NextFrame();
    }
    Show("100.00 %", 1.0f);
}

void AssetWaitRootManager::StartCaching() const
{
    const Ref<AssetBundleSystem> bundles = AssetBundleSystem::Instance();
    // Download calls this again when caching is needed anew, so the request is made only on
    // demand; the speed is set either way.
    if (bundles->IsNeedCaching())
        bundles->RequestStartCaching(LoadOrder == LoadType::ALL);
    bundles->SetCachingSpeedHi();
}

// The game goes on with what it downloaded, but the player learns why it will be downloaded again and what might help.
void AssetWaitRootManager::TellOfStoreFailure()
{
    if (!engine::BundleCache::HasStoreFailed())
    {
        // Once the failure is gone the flag is cleared, so that a later one is reported again.
        _IsStoreFailureShown = false;
        return;
    }
    const Ref<Dialog> dialog = CommonHudManager::Instance()->Dialog();
    // Download calls this in each frame, so the flag keeps the message from returning after it is
    // closed. If another dialog is running the flag stays unset, and the message is tried again in
    // the next frame.
    if (_IsStoreFailureShown || dialog->IsRunning())
        return;
    _IsStoreFailureShown = true;
    dialog->RequestStart("ダウンロードしたデータを\n端末に保存できませんでした。\n端末の空き容量を確認してください。\n"
                         "このままでも遊べますが、\n次回もダウンロードが必要です。",
                         "OK", "", false, nullptr, nullptr, "ダウンロード");
}

bool AssetWaitRootManager::HasEnough() const
{
    const Ref<AssetBundleSystem> bundles = AssetBundleSystem::Instance();
    return LoadOrder == LoadType::ORDER_0 ? bundles->IsOrder0Ready() : bundles->IsReady();
}

void AssetWaitRootManager::Show(const std::string& text, float progress)
{
    LoadProgressText->SetText(text);
    LoadProgressSlider->SetValue(progress);
}
