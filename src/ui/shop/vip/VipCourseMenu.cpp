/*
 * Fills the owned or the sale popup from an article's master data and opens its canvases only once
 * the article's picture has loaded, with the connection spinner up meanwhile. Both starts store
 * the article id and the home resources, which the tasks and the later purchase check read. The
 * purchase button has the shop list fetched again, then either leads to the gacha menu or replaces
 * the sale page with a warning.
 */
#include "ui/shop/vip/VipCourseMenu.h"

#include "app/overlay/ConnectionWaiting.h"
#include "core/audio/AudioSystem.h"
#include "engine/platform/TextFormat.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/ShopTables.h"
#include "net/api/UserDataSystem.h"
#include "ui/framework/icons/IconHolderSystem.h"
#include "ui/framework/icons/OnDemandIconHolders.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/home/HomeRootResources.h"
#include "ui/home/dock/HomeDockManager.h"
#include "userdata/UserDataPlayer.h"
#include "userdata/UserDataUser.h"

REFLECT(VipCourseMenu, HudManagerBase,
        FIELDS(SaleTitle, SaleSubTitle, SaleContentDescription, SaleDescription, SaleContentImage, VipTitle,
               VipContentDescription, VipContentImage, LoginBonusRemainDateText, LuckBoostEffectiveDateText,
               Warningdescription),
        METHODS(OnPurchaseVipCourse, OnClose));

namespace vip_course_menu
{
constexpr float WarningSeconds = 0.25f;

Ref<ConnectionWaiting> Spinner()
{
    return CommonHudManager::Instance()->ConnectionWaiting();
}

/// Loads the article's picture and waits until it has come.
engine::Task LoadPicture(std::string imageId)
{
    const Ref<IconHolderShopArticle> pictures = IconHolderSystem::Instance()->ShopArticle;
    pictures->LoadIcon(imageId);
    // IsLoading takes no id, so the wait lasts until the holder as a whole is idle.
    co_await engine::While([pictures] { return pictures->IsLoading(); });
}
} // namespace vip_course_menu

void VipCourseMenu::RequestStartVip(int articleId, Ref<HomeRootResources> resources)
{
    // Stored before the task starts, because the task finds its article through this field.
    _ArticleId = articleId;
    _Resources = resources;
    StartTask(InitializeVipPopup());
}

void VipCourseMenu::RequestStartSale(int articleId, Ref<HomeRootResources> resources)
{
    _ArticleId = articleId;
    _Resources = resources;
    StartTask(InitializeSalePopup());
}

void VipCourseMenu::RequestEnd()
{
    // The flag tells that the popup closed in order to go to the shop, so an ordinary close lowers
    // it.
    _IsShopTransition = false;
    _RequestEndAllCanvases();
}

engine::Task VipCourseMenu::InitializeVipPopup()
{
    vip_course_menu::Spinner()->RequestStart();
    const Shared<MasterDataShopArticleRow> article =
        MasterDataSystem::Instance()->ShopArticleData().GetData(_ArticleId);
    // Copied, since a refresh of the player's data while the picture loads may replace the list that holds it.
    std::optional<UserDataActiveVipCourse> course;
    // If the player has no such course, the optional stays empty and the popup still opens, with 0
    // days and the earliest date.
    if (const UserDataActiveVipCourse* owned = UserDataSystem::Instance()->GetUserData()->GetActivevipById(_ArticleId))
        course = *owned;
    VipTitle->SetText(article->article_name);
    VipContentDescription->SetText(
        engine::FormatText("{0}を購入済みのため、\n以下の効果が有効です。", article->article_name));
    co_await vip_course_menu::LoadPicture(article->article_image_id);

    VipContentImage->Sprite = IconHolderSystem::Instance()->ShopArticle->GetIcon(article->article_image_id);
    const int daysLeft = course ? course->login_bonus_remain_count : 0;
    const engine::DateTime closesAt = course ? course->LuckBoostClosedAt() : engine::DateTime::MinValue();
    LoginBonusRemainDateText->SetText(engine::FormatText("{0}日間", daysLeft));
    LuckBoostEffectiveDateText->SetText(engine::FormatText("{0}まで", closesAt.ToString("yyyy/MM/dd HH:mm")));
    // The canvases open after the texts and the picture are set, so that nothing of an article
    // shown earlier appears.
    _RequestStart({CanvasType::ROOT, CanvasType::BG, CanvasType::VIP});
    vip_course_menu::Spinner()->RequestEnd();
}

engine::Task VipCourseMenu::InitializeSalePopup()
{
    vip_course_menu::Spinner()->RequestStart();
    const Shared<MasterDataShopArticleRow> article =
        MasterDataSystem::Instance()->ShopArticleData().GetData(_ArticleId);
    SaleTitle->SetText(article->article_name);
    SaleSubTitle->SetText(engine::FormatText("{0}とは？", article->article_name));
    SaleContentDescription->SetText(article->vip_description);
    co_await vip_course_menu::LoadPicture(article->article_image_id);

    SaleContentImage->Sprite = IconHolderSystem::Instance()->ShopArticle->GetIcon(article->article_image_id);
    SaleDescription->SetText(article->description);
    // The warning is written already here, since CheckPurchase only switches to its canvas.
    Warningdescription->SetText(engine::FormatText("{0}は\n販売を終了しました。", article->article_name));
    _RequestStart({CanvasType::ROOT, CanvasType::BG, CanvasType::SALE});
    vip_course_menu::Spinner()->RequestEnd();
}

void VipCourseMenu::OnPurchaseVipCourse()
{
    StartTask(CheckPurchase());
}

engine::Task VipCourseMenu::CheckPurchase()
{
    vip_course_menu::Spinner()->RequestStart();
    const Ref<UserDataSystem> users = UserDataSystem::Instance();
    // The course may have gone off sale while the popup stood open, so the list is fetched again
    // before it is asked for the article.
    users->RequestUpdateGachaShopV2List();
    co_await engine::While([users] { return users->IsUpdating(); });
    if (users->GetShopArticle(_ArticleId))
    {
        // Stays raised until the next RequestEnd.
        _IsShopTransition = true;
        _Resources->HomeDock()->OnGacha();
        // These canvases are ended directly, because RequestEnd would lower the flag just raised.
        _RequestEnd({CanvasType::BG, CanvasType::SALE});
    }
    else
    {
        // The article is gone from the list: the warning takes the place of the sale page, and BG
        // stays open behind it.
        _RequestStartAndEnd(CanvasType::WARNING, CanvasType::SALE, vip_course_menu::WarningSeconds,
                            vip_course_menu::WarningSeconds);
    }
    vip_course_menu::Spinner()->RequestEnd();
}

void VipCourseMenu::OnClose()
{
    // The sound belongs to the button, so a RequestEnd from other code is silent.
    AudioSystem::Instance()->Play("system_cancel_01");
    RequestEnd();
}
