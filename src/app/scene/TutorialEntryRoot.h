#pragma once

#include "core/Core.h"

/// Offers a new player the choice between playing the tutorial and skipping it.
class TutorialEntryRoot : public engine::Component
{
public:
    void OnStartTutorial();
    void OnSkipTutorial();

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    engine::Task LoadAssetBundleFirstLoad();
    void Choose(bool skip);

    bool _IsEnd = false;
    bool _IsSkip = false;
};
