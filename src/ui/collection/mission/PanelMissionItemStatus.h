#pragma once

#include "core/Core.h"
#include "engine/ui/WidgetsFwd.h"
#include "userdata/boxes/UserDataPanelMissionBox.h"

class MultiIcon;
class PanelMissionMenu;

/// One mission of a panel: its text and reward, and the detail button, the receive button or the mark of a reward
/// taken, as its status has it.
class PanelMissionItemStatus : public engine::Component
{
public:
    Ref<engine::Text> descriptionText;
    Ref<MultiIcon> rewardIcon;
    Ref<engine::Node> missionCompleteImage;
    Ref<engine::Node> missionDetailButton;
    Ref<engine::Node> getRewardButton;
    Ref<engine::Image> backgroundImage;
    /// By PANEL_MISSION_STATUS.
    std::vector<Ref<engine::Node>> statusTexts;
    std::vector<Shared<engine::Sprite>> backgroundSprites;
    Ref<PanelMissionMenu> panelMissionMenu;

    void Initialize(const UserDataPanelMission& mission);
    void SetStatus(PANEL_MISSION_STATUS status);
    const UserDataPanelMission& Mission() const { return panelMission; }

    void OnMissionDetail();
    void OnGetReward();

private:
    UserDataPanelMission panelMission;
};

/// An effect shown for a while, which a tap may end early.
class PanelMissionEffectStatus : public engine::Component
{
public:
    float playbackTime = 1.5f;
    bool enableSkip = true;
    float leftTime = 0;

    void Initialize() { leftTime = playbackTime; }
    bool IsPlaying() const { return leftTime > 0; }
    void OnClick();

protected:
    void OnFrame() override;
};
