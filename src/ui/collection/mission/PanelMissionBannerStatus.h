#pragma once

#include "core/Core.h"
#include "engine/ui/WidgetsFwd.h"

#include <string>

class HomeRootResources;
class RestTimeText;
class UserDataPanel;

/// The home screen's banner of one mission panel: its picture, the missions done and the rewards waiting.
class PanelMissionBannerStatus : public engine::Component
{
public:
    Ref<engine::Text> badgeNumberText;
    Ref<engine::UiRect> badgeNumberFrame;
    Ref<engine::Text> descriptionText;
    Ref<RestTimeText> restTimeText;
    Ref<engine::Image> bannerImage;

    /// No panel hides the banner.
    void Initialize(const Shared<UserDataPanel>& panel, Ref<HomeRootResources> resources);
    void SetBadgeNumber(int count);
    void SetDescription(const std::string& text);
    int PanelID() const { return panelID; }

    void OnClick();

private:
    int panelID = 0;
    Ref<HomeRootResources> _Resources;
};
