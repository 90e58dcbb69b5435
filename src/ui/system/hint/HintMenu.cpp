#include "ui/system/hint/HintMenu.h"

#include "app/overlay/WebWindow.h"
#include "core/audio/AudioSystem.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/ShopTables.h"
#include "net/api/UserDataSystem.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/widgets/BannerCells.h"
#include "userdata/UserDataUser.h"

REFLECT(HintMenu, HudManagerBase, FIELDS(InfoBannerBasePrefab, InfoBannerListRoot, InfoBannerScrollRect),
        METHODS(OnTopBack));

void HintMenu::RequestStart()
{
    IsEnd = false;
    _Setup();
    _RequestStart({CanvasType::ROOT, CanvasType::BG, CanvasType::TOP});
}

void HintMenu::OnTopBack()
{
    AudioSystem::Instance()->Play("system_cancel_01");
    IsEnd = true;
    RequestEnd();
}

void HintMenu::OnTouchBanner(const std::string& url)
{
    AudioSystem::Instance()->Play("system_decide_01");
    CommonHudManager::Instance()->WebWindow()->RequestStart(url, WebWindow::CallType::External);
}

void HintMenu::_Setup()
{
    // The banners of the last opening leave the list at once, as their removal waits for the frame's end.
    for (const Ref<engine::Node>& banner : std::vector(InfoBannerListRoot->Children()))
    {
        banner->SetParent(GetNode(), false);
        banner->SetActive(false);
        banner->Destroy();
    }
    const auto& ids = UserDataSystem::Instance()->GetUserData()->BannerConquestIds();
    auto banners = MasterDataSystem::Instance()->GetBannerConquest(ids);
    std::ranges::stable_sort(banners, {}, [](const auto& row) { return row->view_position; });
    for (const auto& record : banners)
    {
        const Ref<InfoBanner> banner = engine::Instantiate(InfoBannerBasePrefab, InfoBannerListRoot);
        banner->GetNode()->SetActive(true);
        banner->SetBanner(record);
        banner->SetButtonCallback([this](const std::string& url) { OnTouchBanner(url); });
    }
    InfoBannerScrollRect->SetVerticalNormalizedPosition(1.0f);
}
