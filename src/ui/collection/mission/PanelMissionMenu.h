#pragma once

#include "ui/framework/menu/HudManagerBase.h"

class HomeRootResources;
class MultiIcon;
class PanelMissionEffectStatus;
class PanelMissionItemStatus;
class UserDataPanel;
class UserDataPanelMission;

/// The missions of one panel: a row for each, its detail, the receipt of its reward, and the panel's completion with
/// its two effects, after which the next panel of the kind takes its place.
class PanelMissionMenu : public HudManagerBase
{
public:
    enum class CanvasType
    {
        ROOT,
        BG,
        MISSION_LIST_ROOT,
        MISSION_DETAIL_BG,
        MISSION_DETAIL_ROOT
    };

    Ref<engine::Image> bannerImage;
    Ref<MultiIcon> specialRewardIcon;
    Ref<engine::Node> missionListFrame;
    Ref<PanelMissionEffectStatus> panelCompleteEffect;
    Ref<PanelMissionEffectStatus> specialRewardAcquireEffect;
    Ref<MultiIcon> missionDetailRewardIcon;
    Ref<engine::Text> missionDetailRewardName;
    Ref<engine::Text> missionDetailMissionDescription;
    /// The pattern of a row.
    Ref<PanelMissionItemStatus> missionItemTemplate;

    PanelMissionMenu() : HudManagerBase(CanvasType::MISSION_DETAIL_ROOT) {}

    void RequestStart(int panelID, Ref<HomeRootResources> resources);
    /// Loads every panel's missions again, one panel after another.
    void UpdatePanelMission();
    void RequestEnd() { _RequestEndAllCanvases(); }
    void OpenMissionDetail(const UserDataPanelMission& mission);
    /// Receives the reward of a row's mission; `rewardName` is what the row's icon calls it.
    void GetReward(const UserDataPanelMission& mission, const std::string& rewardName);

    void OnMissionListClose();
    void OnMissionDetailClose();
    void OnInformation();

    int CurrentDisplayingPanelID() const { return currentDisplayingPanelID; }

private:
    engine::Task OpenMissionList(int panelID);
    engine::Task UpdateMissionData(int panelID);
    void UpdateMissionList(int panelID);
    engine::Task GetRewardCoroutine(int panelID, int missionID, std::string rewardName);
    engine::Task RequestGetReward(int panelID, int missionID);
    engine::Task ShowPanelCompleteEffect(Shared<UserDataPanel> currentPanelData);
    engine::Task _UpdatePanelMissionData();
    static engine::Task PlayEffect(Ref<PanelMissionEffectStatus> effect, const char* sound);

    Ref<HomeRootResources> _Resources;
    int currentDisplayingPanelID = 0;
};
