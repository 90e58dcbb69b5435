/*
 * Fills the dock's two side menus with banners and answers taps on them. The left menu is filled
 * and opened in one go. The right menu takes two steps: the carousel is rebuilt at once, then a
 * task asks the server for the shop list, builds the VIP-course buttons and requests the canvas
 * after the answer. Banners are made anew on each opening, so `_Banners` and
 * `_CurrentViewVipCourseBannerButtons` hold the buttons of the latest fill, and the old ones must
 * be destroyed before new ones are added.
 */
#include "ui/home/dock/HomeDockManager.h"

#include "app/GameDateTimeSystem.h"
#include "app/overlay/ConnectionWaiting.h"
#include "app/overlay/WebWindow.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/MasterDataTables.h"
#include "masterdata/tables/ShopTables.h"
#include "ui/collection/mission/PanelMissionBannerStatus.h"
#include "ui/collection/mission/PanelMissionMenu.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/widgets/BannerCells.h"
#include "ui/framework/widgets/BannerScrollRect.h"
#include "ui/home/UserDataWait.h"
#include "ui/home/dock/DockActions.h"
#include "ui/shop/vip/VipCourseBannerButton.h"
#include "ui/shop/vip/VipCourseMenu.h"
#include "userdata/UserDataUser.h"
#include "userdata/boxes/UserDataPanelMissionBox.h"

namespace home_dock_banners
{
/// The carousel wraps round on this many extra copies at each end.
constexpr int WrapCopies = 2;
constexpr float PageWidth = 600;

// Both the carousel and the tap handler read the list through here, so a tapped id is looked up
// under the same position and banner ids that its button was built from.
MasterRows<MasterDataBannerBannerRow> HomeBanners()
{
    return MasterDataSystem::Instance()->GetBannerByPosition(BANNER_POSITION::HOME,
                                                             UserDataSystem::Instance()->GetUserData()->BannerIds());
}
} // namespace home_dock_banners

void HomeDockManager::CallLeftMenu()
{
    UpdatePanelMissionBanners();
    OpenUnlessBusy(CanvasType::LEFT_SIDE);
}

void HomeDockManager::UpdatePanelMissionBanners()
{
    // The frame is switched off and on so that its column is laid out again for the banners that remain.
    panelMissionBannerFrame->GetNode()->SetActive(false);
    const Ref<UserDataSystem> user = UserDataSystem::Instance();
    commonPanelMissionBanner->Initialize(user->GetPanel(PANEL_TYPE::COMMON, true), _Resources);
    eventPanelMissionBanner->Initialize(user->GetPanel(PANEL_TYPE::EVENT, true), _Resources);
    panelMissionBannerFrame->GetNode()->SetActive(true);
}

void HomeDockManager::OnPanelMission(int panelID)
{
    if (!_IsClickOK())
        return;
    dock::PlayDecide();
    _Resources->PanelMissionMenu()->RequestStart(panelID, _Resources);
}

// Returns before the menu opens: the canvas is requested at the end of the task, once the
// VIP-course buttons are in place.
void HomeDockManager::CallRightMenu()
{
    _UpdateBanner();
    StartTask(_SetHomeVipCourseBannerStatus());
}

void HomeDockManager::_UpdateBanner()
{
    using namespace home_dock_banners;
    // The member is emptied before the buttons are destroyed, so with no banners the early return
    // below leaves an empty list and no stale buttons.
    for (const Ref<BannerButtonStatus>& button : std::exchange(_Banners, {}))
        button->GetNode()->Destroy();

    const MasterRows<MasterDataBannerBannerRow> banners = HomeBanners();
    const int count = static_cast<int>(banners.size());
    if (count == 0)
        return;
    BannerScrollRect->SetEnabled(count > 1);
    if (count == 1)
    {
        // An earlier fill with several banners leaves the content shifted to the left, so a lone
        // banner has to be put back at zero.
        BannerContentRoot->AnchoredPosition = Vec2::Zero;
        AddBanner(banners.front());
        return;
    }

    std::vector<int> weights;
    for (const auto& banner : banners)
        weights.push_back(banner->random_num);
    // The entries are used as indexes into `banners`, so `weights` must keep the same order as the
    // rows.
    const std::vector<int> order = dock::DrawWeightedOrder(weights);
    // With 3 banners, pages run from -2 to 4 and take entries 1, 2, 0, 1, 2, 0, 1 of `order`.
    // Adding `count` keeps the left side of `%` from going negative as long as `count` is at least
    // `WrapCopies`; the smallest count that gets here is 2, so a larger `WrapCopies` would need
    // another formula.
    for (int page = -WrapCopies; page < count + WrapCopies; ++page)
        AddBanner(banners[order[(page + count) % count]]);
    // Skips the leading copies: 2 pages of 600 put the content at -1200, where page 0 starts.
    BannerContentRoot->AnchoredPosition = {-WrapCopies * PageWidth, 0};
    BannerScrollRect->Initialize(count);
    PointScrollImage->Initialize(count, BannerScrollRect);
}

void HomeDockManager::AddBanner(const Shared<MasterDataBannerBannerRow>& banner)
{
    const Ref<BannerButtonStatus> button = engine::Instantiate(ButtonBannerPrefab, BannerContentRoot->GetNode());
    button->SetBanner(banner);
    button->SetCallback([this](int id) { OnBanner(id); });
    // Shown last, when the banner and its callback are already set.
    button->GetNode()->SetActive(true);
    _Banners.push_back(button);
}

void HomeDockManager::OnBanner(int id)
{
    if (!_IsClickOK())
        return;
    // The row is looked up again at the tap. If the id is no longer in the list, the action
    // becomes NONE and nothing happens.
    const auto banner = FirstRow(home_dock_banners::HomeBanners(), [id](const auto& row) { return row.id == id; });
    switch (banner ? banner->ClickAction() : BANNER_CLICK_ACTION::NONE)
    {
    case BANNER_CLICK_ACTION::INFO:
        dock::PlayDecide();
        dock::OpenNotice(banner->url);
        break;
    case BANNER_CLICK_ACTION::BROWZER:
        dock::PlayDecide();
        CommonHudManager::Instance()->WebWindow()->RequestStart(banner->url, WebWindow::CallType::External);
        break;
    case BANNER_CLICK_ACTION::GACHA_TOP:
        // The sound is left out when the gacha tab is already current, but the tab is selected
        // either way.
        if (_State != StateType::GACHA)
            dock::PlayDecide();
        SelectTab(StateType::GACHA);
        break;
    default: break;
    }
}

engine::Task HomeDockManager::_SetHomeVipCourseBannerStatus()
{
    const Ref<ConnectionWaiting> spinner = CommonHudManager::Instance()->ConnectionWaiting();
    spinner->RequestStart();
    _ClearVipBunner();
    const Ref<UserDataSystem> user = UserDataSystem::Instance();
    co_await Answered(user->RequestUpdateGachaShopV2List());

    const auto onVip = [self = Ref<HomeDockManager>(this)](int id) { self->OnCallbackVipPopup(id); };
    const auto onSale = [self = Ref<HomeDockManager>(this)](int id) { self->OnCallbackSalePopup(id); };
    // Read after the wait, so that the lists below are built from the user data as it stands once
    // the request has been answered.
    const Shared<UserDataUser> data = user->GetUserData();
    const auto& articles = MasterDataTables::Current().ShopArticleData();
    for (const UserDataActiveVipCourse& course : data->active_vips)
    {
        const auto article = articles.GetData(course.id);
        if (!article)
            continue; // a course that this version's tables do not know has no banner to show
        const Ref<VipCourseBannerButton> button = engine::Instantiate(VipCourseBannerPrefabButton);
        button->SetVipCourseBanner(course, article, onVip, onSale);
        _CurrentViewVipCourseBannerButtons.push_back(button);
    }
    for (const auto& article : MasterDataSystem::Instance()->GetShopArticleByVipList(user->GetShopArticleList()))
    {
        // A course the player already holds got its button in the loop above, so it is not offered
        // for sale as well.
        if (data->GetActivevipById(article->id))
            continue;
        const Ref<VipCourseBannerButton> button = engine::Instantiate(VipCourseBannerPrefabButton);
        button->SetSaleBanner(article, onVip, onSale);
        _CurrentViewVipCourseBannerButtons.push_back(button);
    }
    // The sort is stable and held courses were added first, so they stay ahead of sale banners
    // with an equal view order. Parenting waits until after the sort because the children are
    // added to the root in that order.
    std::ranges::stable_sort(_CurrentViewVipCourseBannerButtons, {}, &VipCourseBannerButton::ViewOrder);
    for (const Ref<VipCourseBannerButton>& button : _CurrentViewVipCourseBannerButtons)
    {
        button->GetNode()->SetParent(HomeVipCourseBannerStatusRoot->GetNode(), false);
        button->GetNode()->SetActive(true);
    }

    OpenUnlessBusy(CanvasType::RIGHT_SIDE);
    _UpdateHomeVipBanner();
    spinner->RequestEnd();
}

void HomeDockManager::_ClearVipBunner()
{
    // Walks a copy of the child list, since destroying a child may change the list being walked.
    for (const Ref<engine::Node>& child : std::vector(HomeVipCourseBannerStatusRoot->GetNode()->Children()))
        child->Destroy();
    _CurrentViewVipCourseBannerButtons.clear();
}

void HomeDockManager::_UpdateHomeVipBanner()
{
    // One flag is passed to all the buttons, so the party's panels are refilled at most once per
    // pass, however many courses have run out.
    bool expired = false;
    for (const Ref<VipCourseBannerButton>& button : _CurrentViewVipCourseBannerButtons)
        button->UpdateBannerImage(expired);
    // The luck boost shows on the members' panels, so they are filled again without it.
    if (expired)
        SetCharacter(UserDataSystem::Instance()->GetUserData()->GetPartyCharacters());
}

void HomeDockManager::OnCallbackVipPopup(int id)
{
    StartTask(_CheckVipCourseStatus(id));
}

void HomeDockManager::OnCallbackSalePopup(int id)
{
    _Resources->VipCourseMenu()->RequestStartSale(id, _Resources);
}

engine::Task HomeDockManager::_CheckVipCourseStatus(int id)
{
    const Shared<UserDataUser> data = UserDataSystem::Instance()->GetUserData();
    const UserDataActiveVipCourse* course = data->GetActivevipById(id);
    // A course the player does not hold and one whose boost closes exactly now both count as
    // ended.
    if (course && course->LuckBoostClosedAt() > GameDateTimeSystem::Now())
    {
        _Resources->VipCourseMenu()->RequestStartVip(id, _Resources);
        co_return;
    }
    // The course has ended since its banner was made.
    co_await _SetHomeVipCourseBannerStatus();
    // Comes after the wait, so the sale popup is requested once the banners have been rebuilt
    // without the old state.
    OnCallbackSalePopup(id);
}
