#pragma once

#include "core/Core.h"
#include "engine/ui/WidgetsFwd.h"

#include <functional>
#include <string>
#include <vector>

class UserDataActiveVipCourse;
struct MasterDataShopArticleRow;

/// One banner of a VIP course on the home screen: a course the player owns while its luck boost runs, else the
/// course's sale banner. A tap hands the article id to the popup that fits.
class VipCourseBannerButton : public engine::Component
{
public:
    using Callback = std::function<void(int articleId)>;

    Ref<engine::Image> Face;
    /// By the article's `vip_home_banner_id`, from 1.
    std::vector<Shared<engine::Sprite>> VipCourseBannerSaleImages, VipCourseBannerValidImages;

    void SetVipCourseBanner(const UserDataActiveVipCourse& course, const Shared<MasterDataShopArticleRow>& article,
                            Callback onVipPopup, Callback onSalePopup);
    void SetSaleBanner(const Shared<MasterDataShopArticleRow>& article, Callback onVipPopup, Callback onSalePopup);
    /// Turns a course whose boost has run out into its sale banner, and then sets `expired`.
    void UpdateBannerImage(bool& expired);

    int ViewOrder() const { return _ViewOrder; }
    int Id() const { return _Id; }
    bool IsVip() const { return _IsVip; }

    void OnClickBanner();

private:
    void ShowImage(const std::vector<Shared<engine::Sprite>>& images);

    int _Id = 0;
    int _ViewOrder = 0;
    int _BannerId = 0;
    bool _IsVip = false;
    std::string _LuckBoostClosedAt;
    Callback _OnVipPopup, _OnSalePopup;
};
