/*
 * Shows one course banner in either of two states, owned or on sale, and picks the popup for a
 * tap. Both setters store the same fields, so one banner can be given a new course or article at
 * any time. UpdateBannerImage moves an owned course to the sale state once its luck boost has
 * closed.
 */
#include "ui/shop/vip/VipCourseBannerButton.h"

#include "app/GameDateTimeSystem.h"
#include "core/audio/AudioSystem.h"
#include "engine/platform/DateTime.h"
#include "engine/ui/Widgets.h"
#include "masterdata/tables/ShopTables.h"
#include "userdata/UserDataPlayer.h"

REFLECT(VipCourseBannerButton, engine::Component, FIELDS(Face, VipCourseBannerSaleImages, VipCourseBannerValidImages),
        METHODS(OnClickBanner));

void VipCourseBannerButton::SetVipCourseBanner(const UserDataActiveVipCourse& course,
                                               const Shared<MasterDataShopArticleRow>& article, Callback onVipPopup,
                                               Callback onSalePopup)
{
    _Id = course.id;
    _ViewOrder = article->view_order;
    _IsVip = true;
    _BannerId = article->vip_home_banner_id;
    _LuckBoostClosedAt = course.luck_boost_closed_at;
    _OnVipPopup = std::move(onVipPopup);
    _OnSalePopup = std::move(onSalePopup);
    ShowImage(VipCourseBannerValidImages);
}

void VipCourseBannerButton::SetSaleBanner(const Shared<MasterDataShopArticleRow>& article, Callback onVipPopup,
                                          Callback onSalePopup)
{
    _Id = article->id;
    _ViewOrder = article->view_order;
    _IsVip = false;
    _BannerId = article->vip_home_banner_id;
    // An empty time counts as not running, so a tap on a sale banner goes to the sale popup.
    _LuckBoostClosedAt.clear();
    _OnVipPopup = std::move(onVipPopup);
    _OnSalePopup = std::move(onSalePopup);
    ShowImage(VipCourseBannerSaleImages);
}

void VipCourseBannerButton::UpdateBannerImage(bool& expired)
{
    // An empty closing time reads as the earliest date, so it has always passed.
    if (!_IsVip || !(GameDateTimeSystem::Now() > engine::DateTime::ParseOr(_LuckBoostClosedAt)))
        return;
    // With the flag down, later calls return early, so one expiry is reported once. `expired` is
    // never set to false here, so one variable can collect the result of several banners.
    _IsVip = false;
    ShowImage(VipCourseBannerSaleImages);
    expired = true;
}

void VipCourseBannerButton::OnClickBanner()
{
    AudioSystem::Instance()->Play("system_decide_01");
    // Compares the time afresh instead of reading _IsVip, since the boost may have closed after
    // the last UpdateBannerImage.
    const bool running =
        !_LuckBoostClosedAt.empty() && engine::DateTime::ParseOr(_LuckBoostClosedAt) > GameDateTimeSystem::Now();
    if (const Callback& callback = running ? _OnVipPopup : _OnSalePopup)
        callback(_Id);
}

// With three pictures, number 3 takes index 2, while 0 and 4 find none.
void VipCourseBannerButton::ShowImage(const std::vector<Shared<engine::Sprite>>& images)
{
    // The master data numbers the pictures from 1; a number without one leaves the banner blank.
    if (Face)
        Face->Sprite = _BannerId >= 1 && _BannerId <= std::ssize(images) ? images[_BannerId - 1] : nullptr;
}
