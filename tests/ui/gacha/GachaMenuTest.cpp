#include "ui/gacha/GachaMenu.h"

#include "app/overlay/AllButtonMasking.h"
#include "app/overlay/ConnectionWaiting.h"
#include "core/bundles/AssetBundleSystem.h"
#include "engine/assets/PackedContent.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/CharacterTables.h"
#include "masterdata/tables/ShopTables.h"
#include "net/api/PacketSystem.h"
#include "net/api/UserDataSystem.h"
#include "net/api/requests/DebugRequests.h"
#include "support/HomeMenuTest.h"
#include "ui/framework/icons/IconHolderSystem.h"
#include "ui/framework/icons/OnDemandIconHolders.h"
#include "ui/framework/menu/CanvasGroupManager.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/widgets/TextFrameSizeFitter.h"
#include "ui/gacha/GachaInfo.h"
#include "ui/gacha/GachaResultStatus.h"
#include "ui/gacha/GachaShopBannerStatus.h"
#include "ui/gacha/GachaStatus.h"
#include "ui/gacha/LotteryListItemStatus.h"
#include "ui/home/HomeRootResources.h"
#include "userdata/UserDataPlayer.h"
#include "userdata/UserDataUser.h"
#include "userdata/boxes/UserDataGachaShop.h"

#include <algorithm>
#include <optional>

namespace gacha_menu_test
{
using support::RunFrames;

constexpr int Ticket = 48;
constexpr int StarlightIdentity = 1;
constexpr int PaidOnlyIdentity = 4;
constexpr int PaidOnlyGacha = 401;

// The gacha menu as home opens it, on the packed content and the game's own server.
class GachaMenuTest : public support::HomeMenuTest
{
protected:
    void SetUp() override
    {
        ServerArguments = {"--debug-api"};
        GameTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(LoadHome());
        Refresh();
        menu = resources->GachaMenu();
        ASSERT_TRUE(menu);
        menu->RequestStart(resources->HomeDock(), resources->HomeBg(), resources->HomeDemoManager(), {},
                           GachaMenu::TopTabType::Gacha);
        ASSERT_TRUE(Await([this] { return menu->State() == GachaMenu::StateType::PROMOTE; }));
    }

    static void Refresh()
    {
        UserDataSystem::Instance()->RequestUpdateUserData();
        UserDataSystem::Instance()->RequestUpdateGachaShopV2List();
        ASSERT_TRUE(Await([] { return !UserDataSystem::Instance()->IsUpdating(); }));
    }

    static void GiveTickets(int count)
    {
        const Ref<PacketObjectDebugAddItem> packet = PacketSystem::Instance()->CreatePacket<PacketObjectDebugAddItem>();
        *packet->SendData = {
            .material_id = Ticket, .material_type = static_cast<int>(MATERIAL_TYPE::ITEM), .count = count};
        packet->Send();
        ASSERT_TRUE(Await([&] { return packet->IsDone(); }));
        packet->IsUsed = true;
        Refresh();
    }

    size_t Banners() const
    {
        size_t shown = 0;
        for (const Ref<engine::Node>& banner : menu->TopBannerButtonRoot->Children())
            shown += banner->IsActiveSelf() ? 1 : 0;
        return shown;
    }

    /// Under the open top list, so that it runs.
    Ref<GachaStatus> Page(int identity) const
    {
        const Ref<GachaStatus> page =
            engine::Instantiate(menu->GachaBase, menu->CanvasOf(GachaMenu::CanvasType::TOP)->GetNode());
        page->GetNode()->SetActive(true);
        page->SetGachaNormal(identity);
        return page;
    }

    Ref<GachaMenu> menu;
};

TEST_F(GachaMenuTest, TheTicketGachaIsListedOnlyWhileATicketIsHeld)
{
    EXPECT_EQ(Banners(), 3u);
    EXPECT_FALSE(menu->TopEmptyBannerListText->GetNode()->IsActiveSelf());
    GiveTickets(1);
    menu->OnTabNormalButton();
    RunFrames(2);
    EXPECT_EQ(Banners(), 4u);

    // The shop's tab lists the two packs on sale to a new player (the rank pack waits for its rank), and the courses'
    // tab the one course.
    menu->OnTabShopButton();
    RunFrames(2);
    EXPECT_EQ(Banners(), 2u);
    menu->OnTabVipButton();
    RunFrames(2);
    EXPECT_EQ(Banners(), 1u);
    EXPECT_FALSE(menu->TopEmptyBannerListText->GetNode()->IsActiveSelf());
}

TEST_F(GachaMenuTest, ASingleDrawTurnsToItsTicketOnceOneIsHeldButTheElevenDrawNever)
{
    const Ref<GachaStatus> plain = Page(StarlightIdentity);
    EXPECT_TRUE(plain->Gacha01->IsActiveSelf());
    EXPECT_FALSE(plain->Gacha01Ticket->IsActiveSelf());
    EXPECT_EQ(plain->Gacha11Price->GetText(), "500");
    EXPECT_FALSE(plain->Gacha01SapphireRemainCountFrame->IsActiveSelf()) << "an unlimited row counts nothing";

    GiveTickets(2);
    const Ref<GachaStatus> ticketed = Page(StarlightIdentity);
    EXPECT_FALSE(ticketed->Gacha01->IsActiveSelf());
    EXPECT_TRUE(ticketed->Gacha01Ticket->IsActiveSelf());
    EXPECT_TRUE(ticketed->Gacha11->IsActiveSelf());
    EXPECT_EQ(ticketed->GachaTicketOwnCount->GetText(), "2");
    EXPECT_EQ(ticketed->GachaTicketOwnLabel->GetText(), "ガチャチケット所持数：");

    // A limited row counts down what is left.
    const Ref<GachaStatus> limited = Page(PaidOnlyIdentity);
    EXPECT_TRUE(limited->Gacha01SapphireRemainCountFrame->IsActiveSelf());
    EXPECT_EQ(limited->Gacha01SapphireRemainCount->GetText(), "あと3回");
    EXPECT_TRUE(limited->Gacha01Button->Interactable);
}

TEST_F(GachaMenuTest, APromotionOfOneCharacterComesBackAfterEachIntervalOnceTheHomeHasClearedIt)
{
    const Ref<GachaStatus> page = Page(StarlightIdentity);
    auto promotions = MasterDataSystem::Instance()->GetGachaV2GachaTopDataByIdentityId(StarlightIdentity);
    promotions.resize(1);
    page->SetPromotion(promotions, nullptr);
    RunFrames(1);
    ASSERT_TRUE(page->IsPromoteSwapping) << "the first character comes at once";
    EXPECT_EQ(page->CurrentPromotionCharacterId(), promotions.front()->character_id);

    // The page holds fully shown until the home has put the model in place, then waits out its interval.
    RunFrames(30);
    EXPECT_FALSE(page->IsPromoteClearing);
    page->IsPromoteSwapping = false;
    RunFrames(static_cast<int>(page->PromotionSwapInterval * 60) + 30);
    ASSERT_TRUE(page->IsPromoteClearing);
    RunFrames(60);
    EXPECT_FALSE(page->IsPromoteSwapping) << "the model has not left yet";
    page->IsPromoteClearing = false;
    RunFrames(2);
    EXPECT_TRUE(page->IsPromoteSwapping);
    EXPECT_EQ(page->CurrentPromotionCharacterId(), promotions.front()->character_id);
}

// The portrait holder is shared, and a screen that closes over the page (the profile, the book, an evolution) empties
// it; the rotation still shows each face it comes to.
TEST_F(GachaMenuTest, ThePromotionShowsItsNextFaceAfterAnotherScreenHasEmptiedThePortraits)
{
    const Ref<IconHolderCharacterPlXL> portraits = IconHolderSystem::Instance()->CharacterPlXL;
    auto promotions = MasterDataSystem::Instance()->GetGachaV2GachaTopDataByIdentityId(StarlightIdentity);
    ASSERT_GE(promotions.size(), 2u);
    promotions.resize(2);
    std::vector<std::string> models;
    for (const auto& promotion : promotions)
        models.push_back(MasterDataSystem::Instance()->CharacterData().GetData(promotion->character_id)->model_id);
    for (const std::string& model : models)
        portraits->LoadIcon(model);
    ASSERT_TRUE(Await([&] { return !portraits->IsLoading(); }));

    const Ref<GachaStatus> page = Page(StarlightIdentity);
    page->SetPromotion(promotions, nullptr);
    RunFrames(1);
    ASSERT_TRUE(page->Face->Sprite) << "the first face was loaded with the page";

    portraits->UnloadIcon();
    page->IsPromoteSwapping = false;
    RunFrames(static_cast<int>(page->PromotionSwapInterval * 60) + 30);
    ASSERT_TRUE(page->IsPromoteClearing);
    page->IsPromoteClearing = false;
    ASSERT_TRUE(Await([&] { return page->CurrentPromotionCharacterId() == promotions[1]->character_id; }));
    // The first face stayed on show until the second had come, so the second fades in whole.
    EXPECT_TRUE(page->Face->Sprite) << "the second face comes in blank once the holder has let it go";
    EXPECT_TRUE(Await([&] { return portraits->IsIconLoaded(models[1]) && page->Face->Sprite; }))
        << "the second face stays blank once the holder has let it go";
    if (portraits->IsIconLoaded(models[1]))
        EXPECT_EQ(page->Face->Sprite, portraits->GetIcon(models[1]));

    // A screen that lets the portraits go while a face is on show holds the rotation on that face, whole, until the
    // next has come again.
    page->IsPromoteSwapping = false;
    RunFrames(60);
    portraits->UnloadIcon();
    ASSERT_TRUE(Await([&] { return page->IsPromoteClearing; }));
    EXPECT_TRUE(portraits->IsIconLoaded(models[0])) << "the rotation left its face before the next had come";
    page->IsPromoteClearing = false;
    ASSERT_TRUE(Await([&] { return page->CurrentPromotionCharacterId() == promotions[0]->character_id; }));
    EXPECT_TRUE(page->Face->Sprite) << "the face comes in blank after the holder was emptied in its interval";
    portraits->UnloadIcon();
}

// A banner's page waits for its pictures, and home may leave the gacha screen meanwhile: the close ends that set-up,
// so no page is left behind or opened over the closed menu.
TEST_F(GachaMenuTest, APageWhoseBannerWasTappedJustBeforeTheCloseNeverOpens)
{
    const Ref<IconHolderSystem> icons = IconHolderSystem::Instance();
    const auto loading = [icons] {
        return icons->CharacterPlXL->IsLoading() || icons->GachaImage->IsLoading() || icons->GachaStep->IsLoading();
    };
    const auto& banners = menu->TopBannerButtonRoot->Children();
    const auto shown =
        std::ranges::find_if(banners, [](const Ref<engine::Node>& node) { return node->IsActiveSelf(); });
    ASSERT_NE(shown, banners.end());
    (*shown)->GetComponentInChildren<GachaShopBannerStatus>()->OnClick();
    ASSERT_TRUE(loading()) << "the page did not wait for its pictures";

    menu->RequestEnd();
    ASSERT_TRUE(Await([&] { return !loading() && !menu->CanvasOf(GachaMenu::CanvasType::TOP)->IsBusy(); }));
    RunFrames(60);
    EXPECT_FALSE(menu->CanvasOf(GachaMenu::CanvasType::GACHA)->IsBusy()) << "the page opened after the close";
    EXPECT_FALSE(menu->IsBusy()) << "a canvas opened after the close";
    EXPECT_FALSE(menu->GachaTextFrame->GetNode()->IsActiveSelf());
    for (const Ref<engine::Node>& child : menu->GachaRoot->Children())
        if (child != menu->GachaBase->GetNode() && child != menu->PaidGachaBase->GetNode())
            EXPECT_FALSE(child->GetComponent<GachaStatus>()) << "a page outlived the close";
    EXPECT_FALSE(icons->CharacterPlXL->IsIconLoaded()) << "the close left portraits held";
    EXPECT_FALSE(icons->GachaImage->IsIconLoaded());
}

// Home closes the menu from its own frame step, with the gacha page open; the page must not step once more before it
// goes, or it asks the emptied holder for its next face and keeps that portrait loaded after the close.
TEST_F(GachaMenuTest, TheOpenPageTakesNoFurtherStepOnceTheMenuHasClosed)
{
    const Ref<IconHolderCharacterPlXL> portraits = IconHolderSystem::Instance()->CharacterPlXL;
    const auto info = MasterDataSystem::Instance()->GetGachaV2GachaInfoByIdentityId(StarlightIdentity);
    ASSERT_TRUE(info);
    const auto& banners = menu->TopBannerButtonRoot->Children();
    const auto starlight = std::ranges::find_if(banners, [&](const Ref<engine::Node>& node) {
        return node->IsActiveSelf() &&
               node->GetComponentInChildren<GachaShopBannerStatus>()->ViewOrder == info->view_order;
    });
    ASSERT_NE(starlight, banners.end());
    (*starlight)->GetComponentInChildren<GachaShopBannerStatus>()->OnClick();
    ASSERT_TRUE(Await([this] { return menu->CanvasOf(GachaMenu::CanvasType::GACHA)->IsRunning(); }));
    ASSERT_TRUE(menu->IsPromoteSwapping());
    const int first = menu->GetPromoteCharacterId();

    // Let the first face go, and hold the page where its next step brings the next face.
    menu->ClearPromoteSwapping();
    ASSERT_TRUE(Await([this] { return menu->IsPromoteClearing(); }));
    RunFrames(60);
    ASSERT_EQ(menu->GetPromoteCharacterId(), first);
    menu->ClearPromoteClearing();
    menu->RequestEnd();
    ASSERT_FALSE(portraits->IsIconLoaded()) << "the close let the portraits go at once";
    RunFrames(2);
    ASSERT_TRUE(Await([&] { return !portraits->IsLoading(); }));
    EXPECT_FALSE(portraits->IsIconLoaded()) << "the closed page brought a portrait back";
}

// The pack's page waits for its picture and the rates page for the server's answer; a close meanwhile leaves neither
// open, nor the mask or the spinner they put up while they waited.
TEST_F(GachaMenuTest, ThePackAndRatesPagesGiveUpWhenTheMenuClosesWhileTheyWait)
{
    const Ref<CommonHudManager> common = CommonHudManager::Instance();
    const struct
    {
        const char* Page;
        GachaMenu::CanvasType Canvas;
        std::function<void()> Open;
    } cases[] = {
        {"pack", GachaMenu::CanvasType::SHOP,
         [this] {
             menu->OnTabShopButton();
             RunFrames(2);
             const auto& banners = menu->TopBannerButtonRoot->Children();
             const auto shown =
                 std::ranges::find_if(banners, [](const Ref<engine::Node>& node) { return node->IsActiveSelf(); });
             ASSERT_NE(shown, banners.end());
             (*shown)->GetComponentInChildren<GachaShopBannerStatus>()->OnClick();
             ASSERT_TRUE(IconHolderSystem::Instance()->ShopArticle->IsLoading());
         }},
        {"rates", GachaMenu::CanvasType::LOTTERY_LIST,
         [this] {
             menu->OnClickProbabilityViewButton(StarlightIdentity);
             ASSERT_TRUE(UserDataSystem::Instance()->IsUpdating());
         }},
    };
    for (const auto& one : cases)
    {
        SCOPED_TRACE(one.Page);
        ASSERT_TRUE(Await([this] { return menu->State() == GachaMenu::StateType::PROMOTE; }));
        ASSERT_NO_FATAL_FAILURE(one.Open());
        menu->RequestEnd();
        ASSERT_TRUE(Await([&] {
            return !UserDataSystem::Instance()->IsUpdating() &&
                   !IconHolderSystem::Instance()->ShopArticle->IsLoading() &&
                   !menu->CanvasOf(GachaMenu::CanvasType::TOP)->IsBusy();
        }));
        RunFrames(60);
        EXPECT_FALSE(menu->CanvasOf(one.Canvas)->IsBusy()) << "the page opened after the close";
        EXPECT_FALSE(menu->IsBusy()) << "a canvas opened after the close";
        EXPECT_FALSE(common->AllButtonMasking()->IsBusy()) << "the taps stay masked";
        EXPECT_FALSE(common->ConnectionWaiting()->IsBusy()) << "the spinner stays up";
        menu->RequestStart(resources->HomeDock(), resources->HomeBg(), resources->HomeDemoManager(), {},
                           GachaMenu::TopTabType::Gacha);
    }
}

// Home may leave the gacha screen while the top list is being built again, or for the first time, from the server's
// list: the list opens over nothing then, and the spinner of that wait goes.
TEST_F(GachaMenuTest, TheTopListIsNotBuiltOverAMenuClosedWhileItsListWasComing)
{
    const Ref<ConnectionWaiting> spinner = CommonHudManager::Instance()->ConnectionWaiting();
    const struct
    {
        const char* Way;
        std::function<void()> Open;
    } cases[] = {
        {"restart", [this] { menu->RequestRestart(); }},
        {"start",
         [this] {
             menu->RequestEnd();
             ASSERT_TRUE(Await([this] { return !menu->IsBusy(); }));
             menu->RequestStart(resources->HomeDock(), resources->HomeBg(), resources->HomeDemoManager(), {},
                                GachaMenu::TopTabType::Gacha);
         }},
    };
    for (const auto& one : cases)
    {
        SCOPED_TRACE(one.Way);
        ASSERT_NO_FATAL_FAILURE(one.Open());
        ASSERT_TRUE(Await([] { return UserDataSystem::Instance()->IsUpdating(); }));
        menu->RequestEnd();
        ASSERT_TRUE(Await([] { return !UserDataSystem::Instance()->IsUpdating(); }));
        RunFrames(90);
        EXPECT_FALSE(menu->IsBusy()) << "a canvas opened after the close";
        EXPECT_FALSE(spinner->IsBusy()) << "the spinner stays up";
        menu->RequestStart(resources->HomeDock(), resources->HomeBg(), resources->HomeDemoManager(), {},
                           GachaMenu::TopTabType::Gacha);
        ASSERT_TRUE(Await([this] { return menu->State() == GachaMenu::StateType::PROMOTE; }));
    }
}

// The offer and the course popups open the menu straight at their article. Home may leave the gacha screen before
// that page is up, while the list or the article's picture is still coming; the player's next visit, on the gacha
// tab, then shows that tab's list and not the article the closed visit was on its way to.
TEST_F(GachaMenuTest, AnArticleTheMenuClosedOnTheWayToIsNotOpenedByTheNextVisit)
{
    const Ref<UserDataSystem> users = UserDataSystem::Instance();
    const auto articles = users->GetShopArticleList();
    const auto pack = std::ranges::find_if(articles, [](const Shared<UserDataShopArticle>& article) {
        const auto row = MasterDataSystem::Instance()->ShopArticleData().GetData(article->id);
        return row && !row->is_vip;
    });
    ASSERT_NE(pack, articles.end());
    const auto open = [this](GachaMenu::TopTabType tab, std::optional<int> article) {
        menu->RequestEnd();
        ASSERT_TRUE(Await([this] { return !menu->IsBusy(); }));
        if (article)
            menu->RequestStart(resources->HomeDock(), resources->HomeBg(), resources->HomeDemoManager(), {}, tab,
                               *article);
        else
            menu->RequestStart(resources->HomeDock(), resources->HomeBg(), resources->HomeDemoManager(), {}, tab);
    };
    const auto shop = [this] { return menu->CanvasOf(GachaMenu::CanvasType::SHOP)->IsRunning(); };
    const auto top = [this] { return menu->State() == GachaMenu::StateType::PROMOTE; };

    // Uncut, the popup's way opens the article's page over no list.
    ASSERT_NO_FATAL_FAILURE(open(GachaMenu::TopTabType::Shop, (*pack)->id));
    ASSERT_TRUE(Await([&] { return shop() || top(); }));
    EXPECT_TRUE(shop()) << "the popup's way did not reach its article";
    EXPECT_FALSE(menu->CanvasOf(GachaMenu::CanvasType::TOP)->IsBusy());

    const struct
    {
        const char* Cut;
        std::function<bool()> Waiting;
    } cases[] = {
        {"while the list comes", [users] { return users->IsUpdating(); }},
        {"while the picture comes", [] { return IconHolderSystem::Instance()->ShopArticle->IsLoading(); }},
    };
    for (const auto& one : cases)
    {
        SCOPED_TRACE(one.Cut);
        ASSERT_NO_FATAL_FAILURE(open(GachaMenu::TopTabType::Shop, (*pack)->id));
        ASSERT_TRUE(Await(one.Waiting));
        ASSERT_NO_FATAL_FAILURE(open(GachaMenu::TopTabType::Gacha, std::nullopt));
        ASSERT_TRUE(Await([&] { return shop() || top(); }));
        RunFrames(30);
        EXPECT_TRUE(top()) << "the gacha tab's list did not open";
        EXPECT_FALSE(menu->CanvasOf(GachaMenu::CanvasType::SHOP)->IsBusy()) << "the closed visit's article opened";
    }
}

TEST_F(GachaMenuTest, APaidOnlyDrawCountsBoughtCurrencyAloneAndATicketDrawItsTicket)
{
    const Shared<UserDataPlayer> player = UserDataSystem::Instance()->GetUserData()->player;
    player->free_coin = 1000;
    player->coin = 29;
    EXPECT_FALSE(GachaInfo(PaidOnlyGacha, false).HaveEnoughCost());
    player->coin = 30;
    EXPECT_TRUE(GachaInfo(PaidOnlyGacha, false).HaveEnoughCost());

    const GachaInfo eleven(102, false);
    EXPECT_EQ(eleven.Times, 11);
    EXPECT_EQ(eleven.CoinCount, 500);
    EXPECT_TRUE(eleven.HaveEnoughCost()) << "free currency counts for an ordinary gacha";
    EXPECT_FALSE(GachaInfo(101, true).HaveEnoughCost()) << "no ticket is held";
}

TEST_F(GachaMenuTest, TheRatesPageListsTheRaritiesAndCharactersAndRebuildsOnlyForAnotherTab)
{
    menu->OnClickProbabilityViewButton(StarlightIdentity);
    ASSERT_TRUE(Await([this] { return menu->CanvasOf(GachaMenu::CanvasType::LOTTERY_LIST)->IsRunning(); }));
    const auto texts = [this] {
        std::vector<std::string> shown;
        for (const Ref<engine::Node>& row : menu->lotteryListItemContainer->Children())
            if (const auto item = row->GetComponent<LotteryListItemStatus>())
                shown.push_back(item->rarityText->GetText() + " " + item->probabilityText->GetText());
        return shown;
    };
    const std::vector<std::string> common = texts();
    ASSERT_GE(common.size(), 3u);
    EXPECT_EQ(common[0], "★4 12%");
    EXPECT_EQ(common[1], "★3 88%");
    // The pick-up comes first, weighing more than the others of its rarity, however many the cast has.
    const auto percent = [](const std::string& row) { return std::stod(row.substr(row.find(' ') + 1)); };
    ASSERT_GE(common.size(), 5u);
    EXPECT_TRUE(common[2].starts_with("★3"));
    EXPECT_GT(percent(common[2]), percent(common[4]));
    EXPECT_TRUE(menu->commonButtonEnabled->IsActiveSelf());

    menu->OnLotteryListSpecialTabClick();
    RunFrames(1);
    EXPECT_EQ(texts().front(), "★4 100%");
    const Ref<engine::Node> first = menu->lotteryListItemContainer->Children().back();
    menu->OnLotteryListSpecialTabClick();
    RunFrames(1);
    EXPECT_EQ(menu->lotteryListItemContainer->Children().back(), first) << "the tab shown is not rebuilt";
    EXPECT_TRUE(menu->specialButtonEnabled->IsActiveSelf());

    menu->OnCloseLotteryList();
    EXPECT_FALSE(UserDataSystem::Instance()->GetLottery(102));
}

/// The upper and lower edges of a node on the screen, in canvas units.
struct Edges
{
    float Top;
    float Bottom;
};

Edges EdgesOf(const Ref<engine::Node>& node)
{
    const Ref<engine::UiRect> rect = node->GetComponent<engine::UiRect>();
    const float middle = rect->ScreenCenter().y;
    return {middle + rect->Height() / 2, middle - rect->Height() / 2};
}

TEST_F(GachaMenuTest, WhatADrawHasLeftAndTheShopsWordsStandClearOfTheirNeighbours)
{
    const Ref<GachaStatus> page = Page(PaidOnlyIdentity);
    RunFrames(2);
    ASSERT_TRUE(page->Gacha01SapphireRemainCountFrame->IsActive());
    ASSERT_TRUE(page->SapphireOwn->IsActive());
    EXPECT_GE(EdgesOf(page->Gacha01SapphireRemainCountFrame).Bottom, EdgesOf(page->SapphireOwn).Top)
        << "the count of draws left hangs over the balance row";

    // A long description grows its box rather than running out of it.
    menu->DescriptionFrame->GetNode()->SetActive(true);
    for (const char* description :
         {"ゴールド×50000\n\n何回でも購入できます。",
          "ゴールド×50000\n\n何回でも購入できます。\n\n※購入したサファイアは返金できません。\n"
          "※有効期限はありません。\n※お一人様一回限り。"})
    {
        SCOPED_TRACE(description);
        menu->DescriptionFrame->SetText(description);
        RunFrames(2);
        const Edges frame = EdgesOf(menu->DescriptionFrame->GetNode());
        const Edges words = EdgesOf(menu->DescriptionFrame->TargetText->GetNode());
        EXPECT_GE(frame.Top - words.Top, 10.0f) << "the words touch the top of their box";
        EXPECT_GE(words.Bottom - frame.Bottom, 10.0f) << "the words run out of the bottom of their box";
    }
}

// A pack bought in the shop has no picture above its words, where a draw shows its currency: the confirmation closes
// up over the gap instead of leaving the picture's room empty.
TEST_F(GachaMenuTest, TheShopsConfirmationClosesUpOverTheMissingPicture)
{
    UserDataSystem::Instance()->GetUserData()->player->coin = 1000;
    menu->OnTabShopButton();
    RunFrames(2);
    ASSERT_GE(Banners(), 1u);
    const auto& banners = menu->TopBannerButtonRoot->Children();
    const auto shown =
        std::ranges::find_if(banners, [](const Ref<engine::Node>& node) { return node->IsActiveSelf(); });
    ASSERT_NE(shown, banners.end());
    (*shown)->GetComponentInChildren<GachaShopBannerStatus>()->OnClick();
    ASSERT_TRUE(Await([] { return Sees("購入する"); })) << "the pack's page does not open";
    RunFrames(30);
    menu->OnClickBuyButton();
    ASSERT_TRUE(Await([] { return Sees("商品を購入します。"); }));
    RunFrames(20);

    const Ref<engine::Node> window = menu->GachaConfirmString->GetNode()->Parent();
    ASSERT_FALSE(menu->GachaConfirmSapphireImage->IsActiveSelf());
    const Edges bare = EdgesOf(window);
    // The title's ribbon hangs about a hundred units into the window.
    EXPECT_LE(bare.Top - EdgesOf(menu->GachaConfirmString->GetNode()).Top, 140.0f)
        << "the words stand under an empty band";

    menu->GachaConfirmSapphireImage->SetActive(true);
    RunFrames(2);
    const Edges pictured = EdgesOf(window);
    EXPECT_LE(pictured.Top - EdgesOf(menu->GachaConfirmSapphireImage).Top, 140.0f);
    EXPECT_GT(pictured.Top - pictured.Bottom, bare.Top - bare.Bottom + 100)
        << "the picture's room stays when it is gone";
    menu->OnConfirmCancel();
}

// The show ends on the drawn character standing in the doorway, its face in the upper half of the screen down to about
// a twentieth below the middle; the single result's card stands under that.
TEST_F(GachaMenuTest, TheSingleResultsCardLeavesTheDrawnCharactersFaceInView)
{
    constexpr float LowestChin = engine::Ui::Height * 0.51f;
    EXPECT_LE(EdgesOf(menu->Result1ResultStatus->GetNode()).Top, LowestChin);
    EXPECT_GE(EdgesOf(menu->Result1ResultStatus->GetNode()).Bottom, EdgesOf(menu->GachaResult01Footer->GetNode()).Top)
        << "the card runs into the draw buttons under it";
}
// A duplicate turns into an orb, and its panel must not show it as the sapphire that the draw was paid with.
TEST_F(GachaMenuTest, ADuplicatesPanelShowsAnOrbAndNotTheSapphire)
{
    const Shared<engine::Sprite> sapphire = menu->GachaConfirmSapphireImage->GetComponent<engine::Image>()->Sprite;
    ASSERT_TRUE(sapphire);
    const GachaMenu::OrbImage& orbs = menu->OrbSpriteList;
    for (const Shared<engine::Sprite>& orb : {orbs.SmallOrb, orbs.MiddleOrb, orbs.BigOrb})
    {
        ASSERT_TRUE(orb);
        EXPECT_NE(orb->AssetPath(), sapphire->AssetPath());
    }
}
} // namespace gacha_menu_test
