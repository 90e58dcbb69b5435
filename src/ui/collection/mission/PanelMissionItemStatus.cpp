/*
 * Fills one row of a panel's mission list and times the effects played when a panel is completed.
 * Initialize keeps a copy of the mission, and the two button handlers pass that copy back to
 * PanelMissionMenu, which does the real work. An effect only counts its own leftTime down; the
 * menu sets it going and waits on it.
 */
#include "ui/collection/mission/PanelMissionItemStatus.h"

#include "core/audio/AudioSystem.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/MissionTables.h"
#include "ui/collection/mission/PanelMissionMenu.h"
#include "ui/collection/reward/MultiIcon.h"
#include "ui/framework/widgets/OptionalParts.h"

REFLECT(PanelMissionItemStatus, engine::Component,
        FIELDS(descriptionText, rewardIcon, missionCompleteImage, missionDetailButton, getRewardButton, statusTexts),
        OPTIONAL_FIELDS(backgroundImage, backgroundSprites, panelMissionMenu), METHODS(OnMissionDetail, OnGetReward));
REFLECT(PanelMissionEffectStatus, engine::Component, FIELDS(playbackTime, enableSkip), METHODS(OnClick));

void PanelMissionItemStatus::Initialize(const UserDataPanelMission& mission)
{
    panelMission = mission;
    SetStatus(mission.status);
    const Ref<MasterDataSystem> master = MasterDataSystem::Instance();
    const auto row = master->PanelMissionMissionData().GetData(mission.mission_id);
    descriptionText->SetText(row ? row->description : "");
    if (const auto reward = master->PanelMissionMissionRewardData().GetData(mission.mission_id))
        rewardIcon->SetData(reward->material_type, reward->material_id, reward->count);
}

void PanelMissionItemStatus::SetStatus(PANEL_MISSION_STATUS status)
{
    const int index = static_cast<int>(status);
    // A status past the end of backgroundSprites leaves the picture as it is: with two sprites,
    // index 2 changes nothing.
    if (backgroundImage && index < std::ssize(backgroundSprites))
        backgroundImage->Sprite = backgroundSprites[index];
    parts::ShowOnly(statusTexts, index);
    parts::Show(missionDetailButton, status == PANEL_MISSION_STATUS::NOT_COMPLETED);
    parts::Show(getRewardButton, status == PANEL_MISSION_STATUS::COMPLETED);
    parts::Show(missionCompleteImage, status == PANEL_MISSION_STATUS::REWARD_ACQUIRED);
}

void PanelMissionItemStatus::OnMissionDetail()
{
    AudioSystem::Instance()->Play("system_decide_01");
    if (panelMissionMenu)
        panelMissionMenu->OpenMissionDetail(panelMission);
}

void PanelMissionItemStatus::OnGetReward()
{
    AudioSystem::Instance()->Play("system_decide_01");
    // The name is read now because the receipt rebuilds the list and destroys this row.
    if (panelMissionMenu)
        panelMissionMenu->GetReward(panelMission, rewardIcon->GetName());
}

void PanelMissionEffectStatus::OnClick()
{
    // The node is not hidden here; the next OnFrame finds no time left and does it.
    if (enableSkip)
        leftTime = 0;
}

void PanelMissionEffectStatus::OnFrame()
{
    // At 1.5 s and frames of 0.5 s, three frames count down to 0 and the fourth hides the node.
    if (leftTime > 0)
    {
        leftTime -= engine::Time::Delta();
        return;
    }
    leftTime = 0;
    GetNode()->SetActive(false);
}
