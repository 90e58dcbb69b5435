#include "ui/home/dock/HomeDockManager.h"

#include "app/overlay/ConnectionWaiting.h"
#include "app/overlay/WebWindow.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/ShopTables.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/widgets/BannerCells.h"
#include "ui/framework/widgets/BannerScrollRect.h"
#include "ui/home/UserDataWait.h"
#include "ui/home/dock/DockActions.h"
#include "userdata/UserDataUser.h"

namespace home_dock_banners
{
/// The carousel wraps round on this many extra copies at each end.
constexpr int WrapCopies = 2;
constexpr float PageWidth = 600;

MasterRows<MasterDataBannerBannerRow> HomeBanners()
{
    return MasterDataSystem::Instance()->GetBannerByPosition(BANNER_POSITION::HOME,
                                                             UserDataSystem::Instance()->GetUserData()->BannerIds());
}
} // namespace home_dock_banners

void HomeDockManager::CallLeftMenu()
{
    // TODO(PanelMissionMenu): fill the banners of the common and the event panel, whose taps open that menu.
    OpenUnlessBusy(CanvasType::LEFT_SIDE);
}

void HomeDockManager::CallRightMenu()
{
    _UpdateBanner();
    StartTask(_SetHomeVipCourseBannerStatus());
}

void HomeDockManager::_UpdateBanner()
{
    using namespace home_dock_banners;
    for (const Ref<BannerButtonStatus>& button : std::exchange(_Banners, {}))
        button->GetNode()->Destroy();

    const MasterRows<MasterDataBannerBannerRow> banners = HomeBanners();
    const int count = static_cast<int>(banners.size());
    BannerScrollRect->SetEnabled(count > 1);
    if (count <= 1)
    {
        BannerContentRoot->AnchoredPosition = Vec2::Zero;
        if (count == 1)
            AddBanner(banners.front());
        return;
    }

    std::vector<int> weights;
    for (const auto& banner : banners)
        weights.push_back(banner->random_num);
    const std::vector<int> order = dock::DrawWeightedOrder(weights);
    for (int page = -WrapCopies; page < count + WrapCopies; ++page)
        AddBanner(banners[order[(page + count) % count]]);
    BannerContentRoot->AnchoredPosition = {-WrapCopies * PageWidth, 0};
    BannerScrollRect->Initialize(count);
    PointScrollImage->Initialize(count, BannerScrollRect);
}

void HomeDockManager::AddBanner(const Shared<MasterDataBannerBannerRow>& banner)
{
    const Ref<BannerButtonStatus> button = engine::Instantiate(ButtonBannerPrefab, BannerContentRoot->GetNode());
    button->SetBanner(banner);
    button->SetCallback([this](int id) { OnBanner(id); });
    button->GetNode()->SetActive(true);
    _Banners.push_back(button);
}

void HomeDockManager::OnBanner(int id)
{
    if (!_IsClickOK())
        return;
    const auto banner = FirstRow(home_dock_banners::HomeBanners(), [id](const auto& row) { return row.id == id; });
    switch (banner ? banner->ClickAction() : BANNER_CLICK_ACTION::NONE)
    {
    case BANNER_CLICK_ACTION::INFO:
        dock::PlayDecide();
        dock::OpenNotice(banner->url);
        break;
    case BANNER_CLICK_ACTION::BROWZER:
        dock::PlayDecide();
        CommonHudManager::Instance()->WebWindow->RequestStart(banner->url, WebWindow::CallType::External);
        break;
    case BANNER_CLICK_ACTION::GACHA_TOP:
        if (_State != StateType::GACHA)
            dock::PlayDecide();
        SelectTab(StateType::GACHA);
        break;
    default: break;
    }
}

engine::Task HomeDockManager::_SetHomeVipCourseBannerStatus()
{
    const Ref<ConnectionWaiting> spinner = CommonHudManager::Instance()->ConnectionWaiting;
    spinner->RequestStart();
    co_await Answered(UserDataSystem::Instance()->RequestUpdateGachaShopV2List());
    // TODO(VipCourseMenu): rebuild a banner for each active course and each course on sale, in view order; their taps
    // open its course or sale popup.
    OpenUnlessBusy(CanvasType::RIGHT_SIDE);
    spinner->RequestEnd();
}
