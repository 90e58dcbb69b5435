/*
 * Answers the buttons of the home's submenu, which lead out in three ways. Some open another menu
 * and leave this one open beneath it. Help, hints and the collection go through `LeaveFor`, which
 * closes this menu and sets the dock's state. The way to the title just raises a flag that the
 * home has to poll and clear. `RegisterSubMenues` must have run before the handlers that use
 * `_Resources`.
 */
#include "ui/home/dock/HomeSubMenu.h"

#include "app/bridge/GameKitComponent.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/TextTables.h"
#include "ui/collection/friend/FriendMenu.h"
#include "ui/collection/mission/PanelMissionMenu.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/home/HomeRootResources.h"
#include "ui/home/dock/DockActions.h"
#include "ui/home/dock/HomeDockManager.h"
#include "ui/system/migration/MigrateExecMenu.h"
#include "ui/system/player/PlayerInfoMenu.h"
#include "ui/system/setting/SettingMenu.h"
#include "userdata/persist/PersistSetting.h"

REFLECT(HomeSubMenu, HudManagerBase, FIELDS(PlatformServiceButtonAndroid, PlatformServiceButtoniOS),
        METHODS(OnMenuPlayer, OnMenuSetting, OnMenuNotify, OnMenuFriend, OnMenuSuppport, OnMenuHint, OnMenuCollection,
                OnMenuPublishMigrationCode, OnMenuPlatformServiceAndroid, OnMenuPlatformServiceiOS, OnMenuGoTitle,
                OnMenuBack, OnPlatformServiceBack, OnPlatformServiceAchievement, OnPlatformServiceLeaderboard));

void HomeSubMenu::RequestStart()
{
    PlatformServiceButtonAndroid->SetActive(true);
    PlatformServiceButtoniOS->SetActive(false);
    _RequestStart({CanvasType::ROOT, CanvasType::BG, CanvasType::MENU});
}

void HomeSubMenu::OnMenuNotify()
{
    dock::PlayDecide();
    // Without a link row in the master data, the tap plays its sound and opens nothing.
    if (const auto link = MasterDataSystem::Instance()->GetLinkDataByLinkType(LINK_TYPE::SUBMENU_NOTIFICATION))
        dock::OpenNotice(link->url);
}

void HomeSubMenu::OnMenuPlayer()
{
    dock::PlayDecide();
    _Resources->PlayerInfoMenu()->RequestStart();
}

void HomeSubMenu::OnMenuSetting()
{
    dock::PlayDecide();
    CommonHudManager::Instance()->SettingMenu()->RequestStartSetting();
}

void HomeSubMenu::OnMenuPublishMigrationCode()
{
    dock::PlayDecide();
    CommonHudManager::Instance()->MigrateExecMenu()->RequestStartPublishMigrationCode();
}

void HomeSubMenu::OnMenuFriend()
{
    dock::PlayDecide();
    _Resources->FriendMenu()->RequestStart();
}

// `State` is deduced as `HomeDockManager::StateType`, a nested enum that cannot be declared ahead
// without its class; the template spares the header that include. Its body is here, so calls from
// other source files would not link.
template <class State>
void HomeSubMenu::LeaveFor(State page)
{
    dock::PlayDecide();
    Cancel();
    _Resources->HomeDock()->SetStateExternal(page);
}

void HomeSubMenu::OnMenuSuppport()
{
    LeaveFor(HomeDockManager::StateType::HELP);
}

void HomeSubMenu::OnMenuHint()
{
    LeaveFor(HomeDockManager::StateType::HINT);
}

void HomeSubMenu::OnMenuCollection()
{
    LeaveFor(HomeDockManager::StateType::BOOK);
}

void HomeSubMenu::OpenServices(CanvasType panel)
{
    dock::PlayDecide();
    _RequestStart(panel);
}

void HomeSubMenu::OnMenuGoTitle()
{
    dock::PlayDecide();
    // The menu is not closed here, and the flag stays set until `ClearGoTitle`.
    _IsGoTitle = true;
}

void HomeSubMenu::OnMenuBack()
{
    dock::PlayCancel();
    PersistSetting::setting.Flush();
    _Resources->PanelMissionMenu()->UpdatePanelMission();
    Cancel();
}

void HomeSubMenu::OnPlatformServiceBack()
{
    dock::PlayCancel();
    // One back button handler serves both service panels, so it ends both without asking which is
    // open; the menu beneath stays.
    _RequestEnd(CanvasType::PLATFORM_SERVICE_ANDROID);
    _RequestEnd(CanvasType::PLATFORM_SERVICE_IOS);
}

void HomeSubMenu::OnPlatformServiceAchievement()
{
    dock::PlayDecide();
    GameKitComponent::Instance()->OpenAchievementWindow();
}

void HomeSubMenu::OnPlatformServiceLeaderboard()
{
    dock::PlayDecide();
    GameKitComponent::Instance()->OpenLeaderboardWindow();
}
