/*
 * Offers one rank pack after a rise in rank and follows its sale while the pop-up is open.
 * RequestStart prepares the widgets and starts _Initialize, which refreshes the shop list, picks
 * an article with ChooseOffer, loads its two images and only then opens the canvases. After that
 * OnFrame watches the countdown and switches the pop-up to its ended state once. A press on
 * purchase records the article's id, moves the player to the gacha menu and sets
 * _IsShopTransition, after which both buttons ignore presses.
 */
#include "ui/shop/offer/OfferItemMenu.h"

#include "app/GameDateTimeSystem.h"
#include "app/overlay/AllButtonMasking.h"
#include "core/Defines.h"
#include "core/audio/AudioSystem.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/ShopTables.h"
#include "net/api/UserDataSystem.h"
#include "ui/framework/icons/IconHolderSystem.h"
#include "ui/framework/icons/OnDemandIconHolders.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/widgets/RestTimeText.h"
#include "ui/home/HomeRootResources.h"
#include "ui/home/dock/HomeDockManager.h"
#include "userdata/UserDataPlayer.h"
#include "userdata/UserDataUser.h"
#include "userdata/boxes/UserDataGachaShop.h"

REFLECT(OfferItemMenu, HudManagerBase,
        FIELDS(RankPackBannerImage, RankPackDetailmage, RankDescriptiontext, RankPackLimitText, RestTime,
               DummyPurchaseButton),
        OPTIONAL_FIELDS(PackDetailScrollRect), METHODS(OnPurchaseButton, OnCloseButton));

namespace offer_item_menu
{
int PlayerRank()
{
    return UserDataSystem::Instance()->GetUserData()->player->rank;
}

// Waits only until no update is running; it does not report whether the update brought anything
// new.
engine::Task AwaitUserData()
{
    co_await engine::While([] { return UserDataSystem::Instance()->IsUpdating(); });
}
} // namespace offer_item_menu

void OfferItemMenu::RequestStart(Ref<HomeRootResources> resources, int rankBefore)
{
    // This value marks that there is no earlier rank to compare with, so the method leaves before
    // it touches a widget.
    if (rankBefore == DEFINES::UNINITIALIZE_BEFORE_RANK)
        return;
    _HomeResources = resources;
    DummyPurchaseButton->SetActive(false);
    RankPackLimitText->SetText("販売終了まで：");
    RankPackLimitText->GetNode()->SetActive(true);
    RestTime->GetNode()->SetActive(true);
    RestTime->SetEnabled(true);
    // An unchanged or lower rank starts no task, so the canvases stay closed.
    if (offer_item_menu::PlayerRank() - rankBefore > 0)
        StartTask(_Initialize(rankBefore));
}

Shared<MasterDataShopArticleRow> OfferItemMenu::ChooseOffer(
    const std::vector<Shared<MasterDataShopArticleRow>>& articles, int rankBefore, int rankAfter)
{
    for (const Shared<MasterDataShopArticleRow>& article : articles)
    {
        // The lower bound is exclusive and the upper one inclusive. For a rise from 9 to 12 with
        // limits 9, 10, 12 and 15, 9 is passed over and 10 is returned; 12 would also fit but
        // comes later.
        if (rankBefore < article->limit_player_rank && article->limit_player_rank <= rankAfter)
            return article;
    }
    return nullptr;
}

engine::Task OfferItemMenu::_Initialize(int rankBefore)
{
    const Ref<AllButtonMasking> mask = CommonHudManager::Instance()->AllButtonMasking();
    mask->RequestStart();
    // Read before the first wait, so the range of ranks stays fixed whatever the updates below
    // bring.
    const int rankAfter = offer_item_menu::PlayerRank();
    const Ref<UserDataSystem> users = UserDataSystem::Instance();
    users->RequestUpdateGachaShopV2List();
    co_await offer_item_menu::AwaitUserData();

    article_data =
        ChooseOffer(MasterDataSystem::Instance()->GetRankpackPopUpShopArticleByShopList(users->GetShopArticleList()),
                    rankBefore, rankAfter);
    if (!article_data)
    {
        // This path leaves early, so it has to lift the button mask itself; otherwise the mask
        // would stay up with no pop-up to show for it.
        mask->RequestEnd();
        RequestEnd();
        co_return;
    }

    const Ref<IconHolderSystem> icons = IconHolderSystem::Instance();
    icons->GachaBanner->LoadIcon(article_data->banner_image_id);
    // The capture by reference holds through the wait, because icons lives in the coroutine's
    // frame. Each image is waited for before its sprite is fetched below.
    co_await engine::While([&] { return icons->GachaBanner->IsLoading(); });
    icons->ShopArticle->LoadIcon(article_data->article_image_id);
    co_await engine::While([&] { return icons->ShopArticle->IsLoading(); });
    RankPackBannerImage->Sprite = icons->GachaBanner->GetIcon(article_data->banner_image_id);
    RankPackDetailmage->Sprite = icons->ShopArticle->GetIcon(article_data->article_image_id);
    const bool hasDescription = !article_data->rank_pack_description.empty();
    RankDescriptiontext->GetNode()->SetActive(hasDescription);
    if (hasDescription)
        RankDescriptiontext->SetText(article_data->rank_pack_description);

    users->RequestUpdateGachaShopV2List();
    co_await offer_item_menu::AwaitUserData();
    // An article on sale for good has no end to count down to, and never ends.
    const Shared<UserDataShopArticle> sale = users->GetShopArticle(article_data->id);
    // A missing sale entry counts as having no end as well, which hides both time widgets and
    // keeps OnFrame from ending the sale.
    _HasEnd = sale && sale->closed_at != engine::DateTime::MinValue();
    RankPackLimitText->GetNode()->SetActive(_HasEnd);
    RestTime->GetNode()->SetActive(_HasEnd);
    if (_HasEnd)
        RestTime->SetTargetTime(sale->closed_at);

    _RequestStartAllCanvases();
    // Set after the countdown has its target, so OnFrame does not judge the timer before then.
    _IsInitialize = true;
    mask->RequestEnd();
}

void OfferItemMenu::OnFrame()
{
    HudManagerBase::OnFrame();
    if (_IsPurchaseFinished || !_IsInitialize || !_HasEnd || !RestTime->IsCountFinished())
        return;
    // Makes the switch happen once; later frames return at the test above.
    _IsPurchaseFinished = true;
    RestTime->SetEnabled(false);
    RestTime->GetNode()->SetActive(false);
    DummyPurchaseButton->SetActive(true);
    RankPackLimitText->SetText("販売終了");
}

void OfferItemMenu::OnPurchaseButton()
{
    if (_IsShopTransition)
        return;
    AudioSystem::Instance()->Play("system_decide_01");
    // Stored before the dock is called, so that code reached from there can already read it
    // through ShopArticleId. It is 0 when no article is set.
    _ShopArticleId = article_data ? article_data->id : 0;
    _HomeResources->HomeDock()->OnGacha();
    _RequestEnd({CanvasType::BG, CanvasType::TOP});
    _IsShopTransition = true;
}

void OfferItemMenu::OnCloseButton()
{
    if (_IsShopTransition)
        return;
    AudioSystem::Instance()->Play("system_cancel_01");
    StartTask(CloseSeqence());
}

void OfferItemMenu::RequestEnd()
{
    // Clearing _IsInitialize first keeps OnFrame away from the countdown while the closing task
    // waits for its frame.
    _IsShopTransition = _IsInitialize = _IsPurchaseFinished = false;
    article_data = nullptr;
    _ShopArticleId = 0;
    StartTask(CloseSeqence());
}

// The canvases are asked to close a frame after the icons are unloaded, so a caller must not count
// on them being closed when the call returns.
engine::Task OfferItemMenu::CloseSeqence()
{
    const Ref<IconHolderSystem> icons = IconHolderSystem::Instance();
    icons->GachaBanner->UnloadIcon();
    icons->ShopArticle->UnloadIcon();
    co_await engine::NextFrame();
    _RequestEndAllCanvases();
}
