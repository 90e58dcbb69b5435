/*
 * Runs the shop side of the gacha menu: it fetches the shop list, fills the top page with sorted
 * banners for the chosen tab, opens an article's page and carries out its purchase. A banner click
 * leads to _SetupShopArticle, which records _ShopArticleId; the buy button, the purchase request
 * and the closing dialogs all work from that id. Server calls follow one pattern, a request and
 * then a wait on Answered(), with the spinner up meanwhile. Steps that wait compare _CloseCount
 * before and after, so a menu closed in between does not open a page.
 */
#include "app/overlay/AllButtonMasking.h"
#include "app/overlay/ConnectionWaiting.h"
#include "core/audio/AudioSystem.h"
#include "engine/scene/Template.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/ShopTables.h"
#include "net/api/UserDataSystem.h"
#include "ui/framework/icons/IconHolderSystem.h"
#include "ui/framework/icons/OnDemandIconHolders.h"
#include "ui/framework/menu/CanvasGroupManager.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/Dialog.h"
#include "ui/framework/widgets/TextFrameSizeFitter.h"
#include "ui/gacha/GachaMenu.h"
#include "ui/gacha/GachaShopBannerStatus.h"
#include "ui/shop/sapphire/SapphireMenu.h"
#include "ui/system/tutorial/TutorialMenu.h"
#include "userdata/UserDataPlayer.h"
#include "userdata/UserDataUser.h"
#include "userdata/boxes/UserDataGachaShop.h"
#include "userdata/persist/PersistProgress.h"

namespace gacha_menu_shop
{
constexpr int ShopTutorial = 13;
// The one error code with a message of its own; any other code gets the general error text.
constexpr const char* ShopClosedCode = "SHP001";

Ref<Dialog> Dialogs()
{
    return CommonHudManager::Instance()->Dialog();
}

// An article without a limit can be bought whatever its remain_count says; a limited one needs at
// least one purchase left.
bool IsBuyable(const UserDataShopArticle& article)
{
    return article.IsNoLimit() || article.remain_count > 0;
}

// Waits until UserDataSystem has no update running. It tells only that the wait is over, not
// whether the request succeeded, and belongs right after a request.
engine::Task Answered()
{
    co_await engine::While([] { return UserDataSystem::Instance()->IsUpdating(); });
}
} // namespace gacha_menu_shop

using namespace gacha_menu_shop;

// Entry sequence of the menu: fetch the list, load the banners, then open either the top page or,
// when coming from the rank pack popup, that pack's article page directly.
engine::Task GachaMenu::_SetupGachaShopSequence()
{
    const int closeCount = _CloseCount;
    const Ref<ConnectionWaiting> spinner = CommonHudManager::Instance()->ConnectionWaiting();
    spinner->RequestStart();
    UserDataSystem::Instance()->RequestUpdateGachaShopV2List();
    co_await Answered();
    co_await _LoadGachaShopIcon();
    // Ended before the check below, so that giving up does not leave the spinner on screen.
    spinner->RequestEnd();
    // A restart runs this inside its own task, which the close does not stop: it gives up here instead.
    if (closeCount != _CloseCount)
        co_return;

    // ROOT is not opened on this path; _SetupShopArticle does it once the article page is filled,
    // and then clears the flag.
    if (_IsRankPackPopTransition)
        _OnClickShopBanner(_RankPack_Article_Id);
    else
    {
        _SetupGachaShop(_CurrentTopTabType);
        _RequestStart({CanvasType::ROOT, CanvasType::TOP});
    }

    if (auto& progress = PersistProgress::progress.Data(); !progress.DoneTutorialGacha)
    {
        // The flag is set and written to storage before the tutorial opens, so it is requested
        // only once even if the player quits halfway through.
        progress.DoneTutorialGacha = true;
        PersistProgress::progress.Flush();
        CommonHudManager::Instance()->TutorialMenu()->RequestCount(ShopTutorial);
    }
}

// Loads the banners of all listed gachas and articles, whichever tab is current, so that changing
// tabs later needs no wait. Articles without master data are passed over.
engine::Task GachaMenu::_LoadGachaShopIcon()
{
    const Ref<UserDataSystem> users = UserDataSystem::Instance();
    const Ref<MasterDataSystem> master = MasterDataSystem::Instance();
    const Ref<IconHolderGachaBanner> banners = IconHolderSystem::Instance()->GachaBanner;
    for (const auto& info : master->GetGachaV2GachaInfoByGachaList(users->GetGachaList()))
        banners->LoadIcon(info->banner_image_id);
    for (const Shared<UserDataShopArticle>& article : users->GetShopArticleList())
        if (const auto row = master->ShopArticleData().GetData(article->id))
            banners->LoadIcon(row->banner_image_id);
    co_await engine::While([banners] { return banners->IsLoading(); });
}

// Rebuilds the banner list from data already received. The old banners are destroyed, the tab's
// method adds new ones to entries, and these are then put in order; an unknown tab logs an error
// and shows the empty text.
void GachaMenu::_SetupGachaShop(TopTabType tabType)
{
    for (const Ref<engine::Node>& banner : TopBannerButtonRoot->Children())
        banner->Destroy();
    std::vector<Ref<GachaShopBannerStatus>> entries;
    switch (tabType)
    {
    case TopTabType::Gacha:
        _SetTopGachaList(entries);
        TopEmptyBannerListText->SetText("現在開催中のガチャはありません");
        break;
    case TopTabType::Shop:
        _SetTopShopList(entries);
        TopEmptyBannerListText->SetText("現在販売中のパックはありません");
        break;
    case TopTabType::Vip:
        _SetTopVipList(entries);
        TopEmptyBannerListText->SetText("現在購入可能なQuorvelはありません");
        break;
    default: Log::Error("想定していないTopTabTypeです: {}", static_cast<int>(tabType)); break;
    }
    // Stable, so banners with equal ViewOrder keep the order they were added in: orders 3, 1, 1
    // end up as second, third, first.
    std::ranges::stable_sort(entries, {}, [](const Ref<GachaShopBannerStatus>& banner) { return banner->ViewOrder; });
    for (size_t place = 0; place < entries.size(); ++place)
        entries[place]->GetNode()->SetSiblingIndex(static_cast<int>(place));
    // The text set above shows only when the tab produced no banner.
    TopEmptyBannerListText->GetNode()->SetActive(entries.empty());
    // 1 is the top of the list, so a tab does not open at the scroll position of the one before.
    TopScrollRect->SetVerticalNormalizedPosition(1.0f);
}

void GachaMenu::_SetTopShopList(std::vector<Ref<GachaShopBannerStatus>>& availableBannerList)
{
    _AddArticleBanners(availableBannerList, false);
}

void GachaMenu::_SetTopVipList(std::vector<Ref<GachaShopBannerStatus>>& availableBannerList)
{
    _AddArticleBanners(availableBannerList, true);
}

// Shared by the shop and VIP tabs, which differ only in isVip. A banner needs master data, the
// matching VIP flag and a purchase left, so sold-out articles disappear from the list.
void GachaMenu::_AddArticleBanners(std::vector<Ref<GachaShopBannerStatus>>& availableBannerList, bool isVip)
{
    for (const Shared<UserDataShopArticle>& article : UserDataSystem::Instance()->GetShopArticleList())
    {
        const auto row = MasterDataSystem::Instance()->ShopArticleData().GetData(article->id);
        if (!row || row->is_vip != isVip || !IsBuyable(*article))
            continue;
        const Ref<GachaShopBannerStatus> banner = engine::Instantiate(GachaShopBannerButtonBase, TopBannerButtonRoot);
        banner->GetNode()->SetActive(true);
        banner->SetBanner(*row, article->closed_at, [self = Ref<GachaMenu>(this)](int articleId) {
            if (self)
                self->_OnClickShopBanner(articleId);
        });
        availableBannerList.push_back(banner);
    }
}

// Changing tabs sends no request; the list is built again from the articles fetched when the menu
// opened or after the last purchase.
void GachaMenu::OnTabShopButton()
{
    AudioSystem::Instance()->Play("system_decide_01");
    _TabSelect(TopTabType::Shop);
    _SetupGachaShop(TopTabType::Shop);
}

void GachaMenu::OnTabVipButton()
{
    AudioSystem::Instance()->Play("system_decide_01");
    _TabSelect(TopTabType::Vip);
    _SetupGachaShop(TopTabType::Vip);
}

void GachaMenu::_OnClickShopBanner(int articleId)
{
    AudioSystem::Instance()->Play("system_decide_01");
    StartTask(_SetupShopArticle(articleId));
}

// Opens the page of one article. Its large picture is loaded on demand here, while the banner
// picture must already be present from _LoadGachaShopIcon. An id missing from the user's list or
// from the master data opens nothing.
engine::Task GachaMenu::_SetupShopArticle(int articleId)
{
    const Shared<UserDataShopArticle> article = UserDataSystem::Instance()->GetShopArticle(articleId);
    const auto row = MasterDataSystem::Instance()->ShopArticleData().GetData(articleId);
    if (!article || !row)
        co_return;
    const Ref<IconHolderSystem> icons = IconHolderSystem::Instance();
    const Ref<AllButtonMasking> mask = CommonHudManager::Instance()->AllButtonMasking();
    const int closeCount = _CloseCount;
    // Blocks the buttons while the picture loads, so that a second banner cannot be pressed
    // meanwhile. It is lifted before the close check, since the early return would otherwise leave
    // it on.
    mask->RequestStart();
    icons->ShopArticle->LoadIcon(row->article_image_id);
    co_await engine::While([icons] { return icons->ShopArticle->IsLoading(); });
    mask->RequestEnd();
    if (closeCount != _CloseCount)
        co_return; // the menu closed while the picture came: the page would open over it

    // The purchase and its dialogs read this id later, so it changes only once the page is really
    // going to open.
    _ShopArticleId = articleId;
    for (const Ref<engine::Text>& price : PriceList)
        price->SetText(std::to_string(row->payment_amount));
    DescriptionFrame->SetText(row->description);
    BannerImage->Sprite = icons->GachaBanner->GetIcon(row->banner_image_id);
    BannerImage->SetNativeSize();
    ArticleImage->Sprite = icons->ShopArticle->GetIcon(row->article_image_id);
    ArticleImage->SetNativeSize();
    _UpdateUIShopUserData(article);
    ShopScrollRect->SetVerticalNormalizedPosition(1.0f);
    // Coming from the popup, the sequence skipped the top page and ROOT is not open yet. Clearing
    // the flag makes later articles open in the normal way.
    if (_IsRankPackPopTransition)
    {
        _RequestStart(CanvasType::ROOT);
        _IsRankPackPopTransition = false;
    }
    _RequestStartAndEnd(CanvasType::SHOP, CanvasType::TOP);
}

void GachaMenu::_UpdateSapphireNum()
{
    const Shared<UserDataPlayer> player = UserDataSystem::Instance()->GetUserData()->player;
    PurchaseSapphireNum->SetText(engine::Format("{0}個", player->coin));
    FreeSapphireNum->SetText(engine::Format("{0}個", player->free_coin));
}

// Refreshes balances, remaining count and buy buttons, both when the page opens and after a
// purchase. With a null article only the balances change.
void GachaMenu::_UpdateUIShopUserData(const Shared<UserDataShopArticle>& article)
{
    _UpdateSapphireNum();
    if (!article)
        return;
    const auto row = MasterDataSystem::Instance()->ShopArticleData().GetData(article->id);
    const bool isBuyable = IsBuyable(*article);
    // Three cases: no limit hides the label; a VIP article shows that it is active only while it
    // cannot be bought; the rest show the count, so 3 left gives "あと3回購入可能です" and 0 gives the
    // limit text.
    if (article->IsNoLimit())
        RemainCount->GetNode()->SetActive(false);
    else if (row && row->is_vip)
    {
        RemainCount->SetText("有効中");
        RemainCount->GetNode()->SetActive(!isBuyable);
    }
    else
    {
        RemainCount->SetText(article->remain_count <= 0
                                 ? std::string("上限に達しました")
                                 : engine::Format("あと{0}回購入可能です", article->remain_count));
        RemainCount->GetNode()->SetActive(true);
    }
    // The page has several buy buttons, and all must agree with the remaining count.
    for (const Ref<engine::Button>& button : BuyButtonList)
        button->Interactable = isBuyable;
}

// Goes back through a restart of the menu rather than swapping the SHOP canvas for TOP.
void GachaMenu::OnShopBack()
{
    AudioSystem::Instance()->Play("system_cancel_01");
    RequestRestart();
}

void GachaMenu::OnShopBuySapphire()
{
    AudioSystem::Instance()->Play("system_decide_01");
    _OpenStoreForArticle();
}

void GachaMenu::_OpenStoreForArticle()
{
    // The store calls back after its first purchase only: the balance is shown again when it closes, for the sets
    // bought after the first.
    const Ref<SapphireMenu> store = CommonHudManager::Instance()->SapphireMenu();
    // The store can be opened again before it reports a close, so the handler is added only if it
    // is not there yet; it would otherwise run more than once.
    if (!store->OnClose.Contains(this, &GachaMenu::_OnStoreClosedFromArticle))
        store->OnClose.Add(this, &GachaMenu::_OnStoreClosedFromArticle);
    store->RequestStart([self = Ref<GachaMenu>(this)] {
        if (self)
            self->_UpdateSapphireNum();
    });
}

// Removes itself first, so it serves a single close and does not react when the store is opened
// from elsewhere later.
void GachaMenu::_OnStoreClosedFromArticle()
{
    CommonHudManager::Instance()->SapphireMenu()->OnClose.Remove(this, &GachaMenu::_OnStoreClosedFromArticle);
    _UpdateSapphireNum();
}

// Checks the balance and opens the confirm dialog; nothing is sent until OK is pressed.
void GachaMenu::OnClickBuyButton()
{
    AudioSystem::Instance()->Play("system_decide_01");
    const auto row = MasterDataSystem::Instance()->ShopArticleData().GetData(_ShopArticleId);
    if (!row)
        return;
    const Shared<UserDataPlayer> player = UserDataSystem::Instance()->GetUserData()->player;
    // Only purchased sapphires count. With a price of 500, 300 purchased and 1000 free, the player
    // is still short and is offered the store.
    if (player->coin < row->payment_amount)
    {
        Dialogs()->RequestStart(
            "<color=red>購入分サファイア</color>が不足しています。\n購入画面を開きますか？", true,
            [self = Ref<GachaMenu>(this)] {
                if (self)
                    self->_OpenStoreForArticle();
            },
            nullptr, "商品を購入できません");
        return;
    }
    // An article is paid for neither with a ticket nor with free sapphires, so both pictures are
    // hidden and the purchased balance is the one highlighted.
    GachaConfirmSapphireImage->SetActive(false);
    GachaConfirmTicketImage->GetNode()->SetActive(false);
    GachaConfirmString->SetText(
        engine::Format("<color=red>購入分サファイア</color>を{0}個消費して\n商品を購入します。", row->payment_amount));
    GachaConfirmSapphirePossessionFrame->SetActive(true);
    GachaConfirmPurchaseSapphireNum->SetText(std::to_string(player->coin));
    GachaConfirmFreeSapphireNum->SetText(std::to_string(player->free_coin));
    GachaConfirmPurchaseSapphireNum->Color = GachaConfirmPurchaseText->Color =
        GachaConfirmSapphirePossessionFocusedColor;
    GachaConfirmFreeSapphireNum->Color = GachaConfirmFreeText->Color = GachaConfirmSapphirePossessionUnfocusedColor;
    // The confirm dialog runs whatever action is stored here, so it has to be set before the
    // canvas opens.
    _OnConfirmOk = [self = Ref<GachaMenu>(this)] {
        if (self)
            self->_ShopArticleConfirmOk();
    };
    _RequestStart({CanvasType::DIALOG_BG, CanvasType::CONFIRM});
}

void GachaMenu::_ShopArticleConfirmOk()
{
    StartTask(_OnClickBuyButtonSequence());
}

engine::Task GachaMenu::_OnClickBuyButtonSequence()
{
    // Taken before the request, because the user data is refreshed afterwards and the completion
    // dialog shows both balances.
    _CoinBefore = UserDataSystem::Instance()->GetUserData()->player->coin;
    const Ref<ConnectionWaiting> spinner = CommonHudManager::Instance()->ConnectionWaiting();
    spinner->RequestStart();
    const Ref<GachaMenu> self(this);
    // The same request is sent for every article, VIP or not. One of the two callbacks continues
    // the flow, while this task only waits to take its spinner down.
    UserDataSystem::Instance()->RequestUpdateActiveVipCourse(
        _ShopArticleId,
        [self] {
            if (self)
                self->_OnShopBuySuccess();
        },
        [self](const std::string& errorCode) {
            if (self)
                self->_OnShopByError(errorCode);
        });
    co_await Answered();
    spinner->RequestEnd();
}

void GachaMenu::_OnShopBuySuccess()
{
    StartTask(ShopBuySuccess());
}

// Reports a failed purchase in a dialog; it refreshes neither the list nor the balance.
void GachaMenu::_OnShopByError(const std::string& errorCode)
{
    const std::string message =
        errorCode == ShopClosedCode ? "期間外のため購入できません。" : "不明なエラーが発生しました。";
    Dialogs()->RequestStart(message, "はい", "", false, nullptr, nullptr, "エラー");
}

// Follows a successful purchase: fetches the shop list and then the user data, updates the page
// behind, closes the confirm dialog and reports the result.
engine::Task GachaMenu::ShopBuySuccess()
{
    const Ref<ConnectionWaiting> spinner = CommonHudManager::Instance()->ConnectionWaiting();
    // The success callback can arrive while the purchase sequence still holds the spinner; waiting
    // a frame gives it the chance to let go before it is requested again.
    if (spinner->IsBusy())
        co_await engine::NextFrame();
    spinner->RequestStart();
    UserDataSystem::Instance()->RequestUpdateGachaShopV2List();
    co_await Answered();
    UserDataSystem::Instance()->RequestUpdateUserData();
    co_await Answered();
    spinner->RequestEnd();
    // The article is looked up anew, since the remaining count has to come from the refreshed list
    // and not from the object held before the purchase.
    _UpdateUIShopUserData(UserDataSystem::Instance()->GetShopArticle(_ShopArticleId));
    _RequestEnd({CanvasType::DIALOG_BG, CanvasType::CONFIRM});

    const auto row = MasterDataSystem::Instance()->ShopArticleData().GetData(_ShopArticleId);
    const int coinAfter = UserDataSystem::Instance()->GetUserData()->player->coin;
    // Shows the balance before and after, for example 800 to 300 for a price of 500. Its OK button
    // leads on to the notice about the present box.
    Dialogs()->RequestStart(
        engine::Format("{0}を購入しました。\n\n購入分サファイア：\n{1}　→　{2}", row ? row->article_name : "",
                       _CoinBefore, coinAfter),
        "はい", "", false,
        [self = Ref<GachaMenu>(this)] {
            if (self)
                self->_OnOkArticleContentList();
        },
        nullptr, "購入完了");
}

// Last step of a purchase: tells the player where the goods went. VIP articles get a text that
// mentions the first day's present; without master data the general text is used.
void GachaMenu::_OnOkArticleContentList()
{
    const auto row = MasterDataSystem::Instance()->ShopArticleData().GetData(_ShopArticleId);
    const std::string message =
        row && row->is_vip
            ? "購入特典と1日目のプレゼントを\nプレゼントボックスに送りました。\nプレゼントボックスをご確認ください。"
            : "商品をプレゼントボックスに送りました。\nプレゼントボックスをご確認ください。";
    Dialogs()->RequestStart(message, "はい", "", false, nullptr, nullptr, "受け取り");
}
