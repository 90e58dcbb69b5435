/*
 * Runs the screen of one mission panel, from loading it to receiving rewards and moving on once it
 * is complete. Opening asks the server to check the panel, waits, builds the rows from
 * UserDataSystem and then shows the canvases. The rows call back into OpenMissionDetail and
 * GetReward. A receipt rebuilds the list, judges its success from the new data and, once the
 * dialog is answered, may start the completion effects, which lead to the next panel or to
 * closing.
 */
#include "ui/collection/mission/PanelMissionMenu.h"

#include "app/overlay/ConnectionWaiting.h"
#include "app/overlay/WebWindow.h"
#include "core/audio/AudioSystem.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/MissionTables.h"
#include "masterdata/tables/TextTables.h"
#include "net/api/UserDataSystem.h"
#include "ui/collection/mission/PanelMissionItemStatus.h"
#include "ui/collection/reward/MultiIcon.h"
#include "ui/framework/icons/IconHolderSystem.h"
#include "ui/framework/icons/NamedIconHolders.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/Dialog.h"
#include "ui/home/HomeRootResources.h"
#include "ui/home/dock/HomeDockManager.h"

REFLECT(PanelMissionMenu, HudManagerBase,
        FIELDS(bannerImage, specialRewardIcon, missionListFrame, panelCompleteEffect, specialRewardAcquireEffect,
               missionDetailRewardIcon, missionDetailRewardName, missionDetailMissionDescription, missionItemTemplate),
        METHODS(OnMissionListClose, OnMissionDetailClose, OnInformation));

namespace panel_mission_menu
{

// Watches the one updating flag of UserDataSystem, not a particular request, so the request has to
// be made before this is awaited.
engine::Task AwaitIdle()
{
    co_await engine::While([] { return UserDataSystem::Instance()->IsUpdating(); });
}

void SetReward(const Ref<MultiIcon>& icon, const Shared<MasterDataPanelMissionMissionRewardRow>& reward)
{
    if (reward)
        icon->SetData(reward->material_type, reward->material_id, reward->count);
}

} // namespace panel_mission_menu

void PanelMissionMenu::RequestStart(int panelID, Ref<HomeRootResources> resources)
{
    // Kept for OnMissionListClose, which updates the home dock's banners through it.
    _Resources = std::move(resources);
    StartTask(OpenMissionList(panelID));
}

void PanelMissionMenu::UpdatePanelMission()
{
    StartTask(_UpdatePanelMissionData());
}

// The canvases open last, so the list is already built from fresh data when it appears.
// ShowPanelCompleteEffect also comes in here for the next panel, with the resources of the first
// RequestStart still in place.
engine::Task PanelMissionMenu::OpenMissionList(int panelID)
{
    // OnInformation looks up its notice by this id.
    currentDisplayingPanelID = panelID;
    co_await UpdateMissionData(panelID);
    UpdateMissionList(panelID);
    _RequestStart({CanvasType::ROOT, CanvasType::BG, CanvasType::MISSION_LIST_ROOT});
}

engine::Task PanelMissionMenu::UpdateMissionData(int panelID)
{
    const Ref<ConnectionWaiting> spinner = CommonHudManager::Instance()->ConnectionWaiting();
    spinner->RequestStart();
    UserDataSystem::Instance()->RequestUpdatePanelMissionCheck(panelID);
    co_await panel_mission_menu::AwaitIdle();
    spinner->RequestEnd();
}

void PanelMissionMenu::UpdateMissionList(int panelID)
{
    // The children are copied first, so that destroying them cannot disturb the list being walked.
    for (const Ref<engine::Node>& child : std::vector(missionListFrame->Children()))
        child->Destroy();
    const Shared<UserDataPanel> panel = UserDataSystem::Instance()->GetPanel(panelID);
    // A panel that is gone leaves the list empty and the banner unchanged.
    if (!panel)
        return;
    for (const UserDataPanelMission& mission : panel->panelMissions)
    {
        const Ref<PanelMissionItemStatus> row = engine::Instantiate(missionItemTemplate, missionListFrame);
        row->GetNode()->SetActive(true);
        row->GetNode()->SetLocalScale(Vec3::One);
        // Without the menu, the row's buttons would play their sound and do nothing more.
        row->panelMissionMenu = this;
        row->Initialize(mission);
    }
    bannerImage->Sprite =
        IconHolderSystem::Instance()->PanelMissionBanner->GetMissionListBanner(panel->banner_image_suffix);
    const Ref<MasterDataSystem> master = MasterDataSystem::Instance();
    // The special reward takes two lookups: the panel id finds the group, and the group's
    // complete_reward_id finds the prize.
    if (const auto group = master->PanelMissionGroupData().GetData(panelID))
    {
        if (const auto prize = master->PanelMissionGroupRewardData().GetData(group->complete_reward_id))
            specialRewardIcon->SetData(prize->material_type, prize->material_id, prize->count);
    }
}

void PanelMissionMenu::OpenMissionDetail(const UserDataPanelMission& mission)
{
    const Ref<MasterDataSystem> master = MasterDataSystem::Instance();
    panel_mission_menu::SetReward(missionDetailRewardIcon,
                                  master->PanelMissionMissionRewardData().GetData(mission.mission_id));
    // The name comes from the icon, so the icon has to be set first.
    missionDetailRewardName->SetText(missionDetailRewardIcon->GetName());
    const auto row = master->PanelMissionMissionData().GetData(mission.mission_id);
    missionDetailMissionDescription->SetText(row ? row->detailed : "");
    _RequestStart({CanvasType::MISSION_DETAIL_BG, CanvasType::MISSION_DETAIL_ROOT});
}

void PanelMissionMenu::OnMissionDetailClose()
{
    AudioSystem::Instance()->Play("system_cancel_01");
    // Ends just the two detail canvases; the list beneath stays open.
    _RequestEnd({CanvasType::MISSION_DETAIL_BG, CanvasType::MISSION_DETAIL_ROOT});
}

void PanelMissionMenu::GetReward(const UserDataPanelMission& mission, const std::string& rewardName)
{
    // The ids and the name go into the coroutine by value, for `mission` belongs to a row that the
    // rebuilt list destroys.
    StartTask(GetRewardCoroutine(mission.panel_id, mission.mission_id, rewardName));
}

// A receipt that the server did not carry out says so, rather than naming a reward that never came.
engine::Task PanelMissionMenu::GetRewardCoroutine(int panelID, int missionID, std::string rewardName)
{
    co_await RequestGetReward(panelID, missionID);
    // Rebuilt whether or not the receipt succeeded, so the rows show the status now held.
    UpdateMissionList(panelID);

    const Shared<UserDataPanel> panel = UserDataSystem::Instance()->GetPanel(panelID);
    // Success is read from the updated data: this mission has to stand in the panel as
    // REWARD_ACQUIRED. A panel no longer found counts as not received.
    const bool isReceived =
        panel && std::ranges::any_of(panel->panelMissions, [missionID](const auto& mission) {
            return mission.mission_id == missionID && mission.status == PANEL_MISSION_STATUS::REWARD_ACQUIRED;
        });
    const Ref<Dialog> dialog = CommonHudManager::Instance()->Dialog();
    if (!isReceived)
    {
        dialog->RequestStart("報酬を受け取れませんでした。", "OK", "", false, nullptr, nullptr, "受け取り");
        co_return;
    }
    const auto reward = MasterDataSystem::Instance()->PanelMissionMissionRewardData().GetData(missionID);
    // A reward named A with count 3 gives "Aｘ3を受け取りました。"; with no reward row the count is left
    // blank.
    const std::string message =
        engine::Format("{0}ｘ{1}を受け取りました。", rewardName, reward ? std::to_string(reward->count) : "");
    const auto onOk = [self = Ref<PanelMissionMenu>(this), panelID] {
        if (!self)
            return;
        // The panel is looked up again when OK is pressed, since time has passed since the
        // receipt. Only one marked isDeprecated goes on to the completion effects.
        const Shared<UserDataPanel> current = UserDataSystem::Instance()->GetPanel(panelID);
        if (current && current->isDeprecated)
            self->StartTask(self->ShowPanelCompleteEffect(current));
    };
    dialog->RequestStart(message, "OK", "", false, onOk, nullptr, "受け取り");
}

// The server call takes a list of missions; a row's button sends a list of one.
engine::Task PanelMissionMenu::RequestGetReward(int panelID, int missionID)
{
    const Ref<ConnectionWaiting> spinner = CommonHudManager::Instance()->ConnectionWaiting();
    spinner->RequestStart();
    UserDataSystem::Instance()->RequestPanelMissionReceive(panelID, {missionID});
    co_await panel_mission_menu::AwaitIdle();
    spinner->RequestEnd();
}

engine::Task PanelMissionMenu::PlayEffect(Ref<PanelMissionEffectStatus> effect, const char* sound)
{
    // The time has to be set before the wait below, which would otherwise end at once, as it does
    // when a tap sets leftTime to 0.
    effect->Initialize();
    effect->GetNode()->SetActive(true);
    AudioSystem::Instance()->Play(sound);
    co_await engine::While([effect] { return effect && effect->leftTime > 0; });
}

// The effects play in turn, the second starting when the first has run out or been skipped. The
// shared pointer keeps the finished panel's data alive through both waits, since its type is
// needed to find the next panel.
engine::Task PanelMissionMenu::ShowPanelCompleteEffect(Shared<UserDataPanel> currentPanelData)
{
    co_await PlayEffect(panelCompleteEffect, "system_pannelmission_earn_01");
    co_await PlayEffect(specialRewardAcquireEffect, "system_pannelmission_earn_02");
    const Shared<UserDataPanel> next = UserDataSystem::Instance()->GetPanel(currentPanelData->panelType, true);
    if (next)
        co_await OpenMissionList(next->id);
    else
        OnMissionListClose();
}

void PanelMissionMenu::OnMissionListClose()
{
    AudioSystem::Instance()->Play("system_cancel_01");
    // Deprecated panels are dropped before the dock updates its banners, so that the update runs
    // without them.
    UserDataSystem::Instance()->RemoveDeprecatedPanels();
    if (_Resources)
        _Resources->HomeDock()->UpdatePanelMissionBanners();
    RequestEnd();
}

void PanelMissionMenu::OnInformation()
{
    AudioSystem::Instance()->Play("system_decide_01");
    const Ref<MasterDataSystem> master = MasterDataSystem::Instance();
    const auto group = master->PanelMissionGroupData().GetData(currentDisplayingPanelID);
    if (!group)
        return;
    // A panel of another type leaves this empty, so no link is looked up and the button only plays
    // its sound.
    std::optional<LINK_TYPE> type;
    if (group->PanelType() == PANEL_TYPE::EVENT)
        type = LINK_TYPE::PANEL_EVENT_NOTIFICATION;
    else if (group->PanelType() == PANEL_TYPE::COMMON)
        type = LINK_TYPE::PANEL_COMMON_NOTIFICATION;
    const auto link = type ? master->GetLinkDataByLinkType(*type) : nullptr;
    if (link)
        CommonHudManager::Instance()->WebWindow()->RequestStart(link->url, WebWindow::CallType::Internal, "", "",
                                                                link->link_tytle);
}

engine::Task PanelMissionMenu::_UpdatePanelMissionData()
{
    const Ref<ConnectionWaiting> spinner = CommonHudManager::Instance()->ConnectionWaiting();
    spinner->RequestStart();
    // The ids are gathered first, so that the loop with its waits does not walk a list that the
    // requests may change.
    std::vector<int> ids;
    for (const Shared<UserDataPanel>& panel : UserDataSystem::Instance()->GetAllPanels())
        ids.push_back(panel->id);
    // Each check is finished before the next is sent, while one spinner covers them all.
    for (const int id : ids)
    {
        UserDataSystem::Instance()->RequestUpdatePanelMissionCheck(id);
        co_await panel_mission_menu::AwaitIdle();
    }
    spinner->RequestEnd();
}
