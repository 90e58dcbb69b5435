#pragma once

#include "core/Core.h"
#include "engine/ui/WidgetsFwd.h"

namespace engine
{
class Animator;
}

/// Plays the prologue while the first bundles download or, with Skip, passes straight on to the download.
class PrologueRoot : public engine::Component
{
public:
    bool Skip = false;
    /// Its node starts inactive.
    Ref<engine::Animator> PrologueAnimator;
    Ref<engine::Slider> LoadProgressSlider;
    Ref<engine::Text> LoadProgressText;
    Ref<engine::Button> SkipButton;

    void OnSkip();

protected:
    void OnFrame() override;

private:
    engine::Task PrologueStaging();
    void StepDownload();
    void EndWithAnimation();
    void End();
    void ShowProgress();

    bool _IsEnd = false;
    bool _IsDownloadSpeedUp = false;
    bool _IsStartPrologue = false;
};
