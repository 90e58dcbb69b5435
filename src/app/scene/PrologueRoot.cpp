/*
 * Plays the prologue while the first bundles download, or passes straight on when Skip is set.
 * OnFrame drives it all: it starts the staging once, keeps the download going, looks for the end
 * and changes the scene when the fader has covered the screen. _IsEnd separates the playing part
 * from that last wait.
 */
#include "app/scene/PrologueRoot.h"

#include "app/SceneNames.h"
#include "core/audio/AudioSystem.h"
#include "core/bundles/AssetBundleSystem.h"
#include "engine/animation/Animator.h"
#include "engine/platform/TextFormat.h"
#include "engine/ui/Widgets.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/Fader.h"

REFLECT(PrologueRoot, engine::Component, FIELDS(Skip),
        OPTIONAL_FIELDS(PrologueAnimator, LoadProgressSlider, LoadProgressText, SkipButton), METHODS(OnSkip));

void PrologueRoot::OnFrame()
{
    if (!Skip)
    {
        // The exchange returns the old value, so the staging starts in the first frame only.
        if (!std::exchange(_IsStartPrologue, true))
            StartTask(PrologueStaging());
        StepDownload();
    }

    // With Skip set the animator is never touched, so a scene of that kind can do without one.
    if (!_IsEnd)
        Skip ? End() : EndWithAnimation();
    if (_IsEnd && CommonHudManager::Instance()->Fader()->IsFadeOuted())
        engine::Scenes::Load(Skip ? scene_names::AssetWaitDefault : scene_names::TutorialEntry);
    ShowProgress();
}

engine::Task PrologueRoot::PrologueStaging()
{
    co_await engine::Seconds(1.0f);
    CommonHudManager::Instance()->Fader()->RequestEnd();
    PrologueAnimator->GetNode()->SetActive(true);
    PrologueAnimator->SetTrigger("StartCut01");
    AudioSystem::Instance()->Play("bgm_10002");
}

void PrologueRoot::StepDownload()
{
    // Also asks again when a failed content server has been given up for the next one.
    const Ref<AssetBundleSystem> bundles = AssetBundleSystem::Instance();
    if (bundles->IsNeedCaching())
    {
        bundles->RequestStartCaching(false);
        // A download that is asked for again keeps the high speed if the prologue has already
        // ended and is waiting for it.
        _IsDownloadSpeedUp ? bundles->SetCachingSpeedHi() : bundles->SetCachingSpeedMid();
    }
    // The button appears only when the bundles needed to leave are there.
    if (SkipButton && !SkipButton->GetNode()->IsActiveSelf() && bundles->IsOrder0Ready())
    {
        SkipButton->GetNode()->SetActive(true);
        SkipButton->Interactable = true;
    }
}

void PrologueRoot::EndWithAnimation()
{
    // The animator's node may be inactive until PrologueStaging wakes it, so its state is read
    // only after that.
    if (!PrologueAnimator->GetNode()->IsActive() || !PrologueAnimator->CurrentState().IsName("End"))
        return;
    if (AssetBundleSystem::Instance()->IsOrder0Ready())
    {
        End();
        AudioSystem::Instance()->StopAll();
    }
    else if (!std::exchange(_IsDownloadSpeedUp, true))
    {
        AssetBundleSystem::Instance()->SetCachingSpeedHi();
    }
}

void PrologueRoot::OnSkip()
{
    if (!AssetBundleSystem::Instance()->IsOrder0Ready())
        return;
    End();
    AudioSystem::Instance()->StopAll();
    AudioSystem::Instance()->Play("system_decide_01");
}

void PrologueRoot::End()
{
    CommonHudManager::Instance()->Fader()->RequestStart();
    _IsEnd = true;
}

void PrologueRoot::ShowProgress()
{
    const Ref<AssetBundleSystem> bundles = AssetBundleSystem::Instance();
    // Readiness overrides the measured progress, so the bar shows "100.00 %" as soon as the first
    // bundles are there; before that, 0.5 gives "50.00 %".
    const float progress = bundles->IsOrder0Ready() ? 1.0f : engine::Clamp01(bundles->GetCacheProgress());
    if (LoadProgressSlider)
        LoadProgressSlider->SetValue(progress);
    if (LoadProgressText)
        LoadProgressText->SetText(engine::FormatText("{0:0.00} %", progress * 100.0f));
}
