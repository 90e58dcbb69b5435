#pragma once

#include "core/Core.h"
#include "engine/ui/WidgetsFwd.h"

/// Shows the download's progress until the bundles that the next scene needs are there, and loads that scene.
class AssetWaitRootManager : public engine::Component
{
public:
    enum class LoadType
    {
        ORDER_0,
        ALL,
    };

    LoadType LoadOrder = LoadType::ORDER_0;
    std::string NextScene;
    bool ShowTips = false;
    Ref<engine::Slider> LoadProgressSlider;
    Ref<engine::Text> LoadProgressText;

protected:
    void OnCreated() override;

private:
    static constexpr float _DataCheckMaxTime = 30.0f;
    static constexpr float _DataCheckProgressMax = 0.9f;
    /// The player has been told that the bundles cannot be stored.
    bool _IsStoreFailureShown = false;

    engine::Task _AssetWaitSequence();
    engine::Task CheckData();
    engine::Task Download();
    void StartCaching() const;
    void TellOfStoreFailure();
    bool HasEnough() const;
    void Show(const std::string& text, float progress);
};
