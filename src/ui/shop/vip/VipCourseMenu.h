#pragma once

#include "ui/framework/menu/HudManagerBase.h"

class HomeRootResources;

/// The popup of a VIP course: what a running course gives and until when, or what a course on sale is. Buying
/// happens in the gacha menu's VIP tab, to which the sale popup leads once the server still sells the course.
class VipCourseMenu : public HudManagerBase
{
public:
    enum class CanvasType
    {
        ROOT,
        BG,
        SALE,
        VIP,
        WARNING,
    };

    Ref<engine::Text> SaleTitle;
    Ref<engine::Text> SaleSubTitle;
    Ref<engine::Text> SaleContentDescription;
    Ref<engine::Text> SaleDescription;
    Ref<engine::Image> SaleContentImage;
    Ref<engine::Text> VipTitle;
    Ref<engine::Text> VipContentDescription;
    Ref<engine::Image> VipContentImage;
    Ref<engine::Text> LoginBonusRemainDateText;
    Ref<engine::Text> LuckBoostEffectiveDateText;
    Ref<engine::Text> Warningdescription;

    VipCourseMenu() : HudManagerBase(CanvasType::WARNING) {}

    /// For a course that the player owns and whose luck boost still runs.
    void RequestStartVip(int articleId, Ref<HomeRootResources> resources);
    void RequestStartSale(int articleId, Ref<HomeRootResources> resources);
    void RequestEnd();
    int ArticleId() const { return _ArticleId; }
    bool IsShopTransition() const { return _IsShopTransition; }

    void OnPurchaseVipCourse();
    void OnClose();

private:
    engine::Task InitializeVipPopup();
    engine::Task InitializeSalePopup();
    engine::Task CheckPurchase();

    int _ArticleId = 0;
    bool _IsShopTransition = false;
    Ref<HomeRootResources> _Resources;
};
