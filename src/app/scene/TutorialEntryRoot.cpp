/*
 * Offers the choice to play or skip the tutorial and loads the matching scene once the screen is
 * covered. OnCreated starts the loading that ends by showing the choice, or sets _IsEnd at once
 * for an account that has cleared the tutorial. Both buttons meet in Choose, which records the
 * decision and starts the fade for OnFrame to watch.
 */
#include "app/scene/TutorialEntryRoot.h"

#include "app/SceneNames.h"
#include "core/audio/AudioSystem.h"
#include "core/bundles/AssetBundleSystem.h"
#include "masterdata/MasterDataSystem.h"
#include "net/api/NewAuthSystem.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/Fader.h"
#include "ui/framework/overlays/NowLoading.h"
#include "ui/system/tutorial/TutorialLogSend.h"

REFLECT(TutorialEntryRoot, engine::Component, METHODS(OnStartTutorial, OnSkipTutorial));

void TutorialEntryRoot::OnCreated()
{
    AudioSystem::Instance()->Play("bgm_10004");
    loading_sign::Raise();
    if (NewAuthSystem::Instance()->NeedSignUp() || !NewAuthSystem::Instance()->IsTutorialCleared())
        StartTask(LoadAssetBundleFirstLoad());
    else
        _IsEnd = true;
}

engine::Task TutorialEntryRoot::LoadAssetBundleFirstLoad()
{
    // The background download is held until the asset-wait scene, so that the tutorial's own loads come first.
    if (AssetBundleSystem::Instance()->IsCaching())
        AssetBundleSystem::Instance()->SetCachingSpeedZero();
    const Ref<MasterDataSystem> masterData = MasterDataSystem::Instance();
    if (!masterData->IsReady())
        masterData->Load();
    // The wait serves both cases: it passes if the data was ready before, and otherwise holds
    // until the load just started is done.
    co_await engine::Until([masterData] { return masterData->IsReady(); });

    loading_sign::Lower();
    // The cover lifts only when the master data is ready, so the choice does not come into sight
    // before that.
    CommonHudManager::Instance()->Fader()->RequestEnd();
    TutorialLogSend::Report(*this, "40", "TutorialStartOrSkip_display");
}

void TutorialEntryRoot::OnStartTutorial()
{
    TutorialLogSend::Report(*this, "50", "TutorialStart_push");
    Choose(false);
}

void TutorialEntryRoot::OnSkipTutorial()
{
    TutorialLogSend::Report(*this, "51", "TutorialSkip_push");
    Choose(true);
}

void TutorialEntryRoot::Choose(bool skip)
{
    AudioSystem::Instance()->Play("system_decide_01");
    CommonHudManager::Instance()->Fader()->RequestStart();
    _IsEnd = true;
    _IsSkip = skip;
}

void TutorialEntryRoot::OnFrame()
{
    // Having chosen is not enough: the scene changes only after the fade has finished, which keeps
    // the switch out of sight.
    if (_IsEnd && CommonHudManager::Instance()->Fader()->IsFadeOuted())
        engine::Scenes::Load(_IsSkip ? scene_names::UserCreate : scene_names::TutorialInitialize);
}
