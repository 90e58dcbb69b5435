/*
 * Shows one panel mission set as a banner with its progress, a badge, the time left and a picture.
 * Initialize fills it from the panel and keeps the panel's id and the home resources, which
 * OnClick later uses to open that panel through the dock.
 */
#include "ui/collection/mission/PanelMissionBannerStatus.h"

#include "engine/ui/Widgets.h"
#include "ui/framework/icons/IconHolderSystem.h"
#include "ui/framework/icons/NamedIconHolders.h"
#include "ui/framework/widgets/RestTimeText.h"
#include "ui/home/HomeRootResources.h"
#include "ui/home/dock/HomeDockManager.h"
#include "userdata/boxes/UserDataPanelMissionBox.h"

#include <algorithm>

REFLECT(PanelMissionBannerStatus, engine::Component,
        FIELDS(badgeNumberText, badgeNumberFrame, descriptionText, bannerImage), OPTIONAL_FIELDS(restTimeText),
        METHODS(OnClick));

void PanelMissionBannerStatus::Initialize(const Shared<UserDataPanel>& panel, Ref<HomeRootResources> resources)
{
    // Without a panel the banner is hidden and the rest is skipped, so its texts and id stay as
    // they were.
    GetNode()->SetActive(panel != nullptr);
    if (!panel)
        return;
    panelID = panel->id;
    _Resources = std::move(resources);

    const auto& missions = panel->panelMissions;
    // Counts the missions that have one of the given statuses. With 9 missions, 2 completed and 3
    // with the reward acquired, the badge shows 2 and the description reads 5 / 9.
    const auto inStatus = [&missions](auto... statuses) {
        return std::ranges::count_if(
            missions, [=](const UserDataPanelMission& mission) { return ((mission.status == statuses) || ...); });
    };
    SetBadgeNumber(static_cast<int>(inStatus(PANEL_MISSION_STATUS::COMPLETED)));
    SetDescription(fmt::format("{0} / {1}",
                               inStatus(PANEL_MISSION_STATUS::COMPLETED, PANEL_MISSION_STATUS::REWARD_ACQUIRED),
                               missions.size()));
    if (restTimeText)
        restTimeText->SetTargetTime(panel->closed_at);
    // On low graphics the home's pictures are let go while a quest is prepared, though the dock still counts; the
    // banner keeps its picture until they are back.
    if (const Ref<IconHolderPanelMissionBanner> banners = IconHolderSystem::Instance()->PanelMissionBanner)
        bannerImage->Sprite = banners->GetHomeBanner(panel->banner_image_suffix);
}

void PanelMissionBannerStatus::SetBadgeNumber(int count)
{
    badgeNumberText->SetText(std::to_string(count));
    // A count of 0 hides the frame.
    badgeNumberFrame->GetNode()->SetActive(count != 0);
}

void PanelMissionBannerStatus::SetDescription(const std::string& text)
{
    descriptionText->SetText(text);
}

void PanelMissionBannerStatus::OnClick()
{
    // Empty until Initialize has received a panel; a click before that does nothing.
    if (_Resources)
        _Resources->HomeDock()->OnPanelMission(panelID);
}
