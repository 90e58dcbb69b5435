#pragma once

#include "ui/framework/menu/HudManagerBase.h"
#include "ui/gacha/GachaInfo.h"
#include "ui/home/view/demo/HomeCutScenes.h"

#include <functional>
#include <map>

namespace engine
{
class RenderTexture;
} // namespace engine

class GachaResultStatus;
class GachaShopBannerStatus;
class GachaStatus;
class HomeBgManager;
class GachaBgController;
class GachaBurnOutController;
class GachaInDemoButtonController;
class GachaInDemoMessageController;
class HomeDemoManager;
class HomeDockManager;
class LotteryListItemStatus;
class TextFrameSizeFitter;
class PacketObjectGachaV2Execute;
class UserDataShopArticle;
struct MasterDataCharacterRow;

/// The gacha screen of home: the tabbed top list of gachas, packs and courses, a gacha's page, the draw with its
/// confirmation and results, the rates and the shop's article page.
class GachaMenu : public HudManagerBase, public GachaDemoHud
{
public:
    enum class CanvasType
    {
        ROOT,
        TOP,
        GACHA,
        SHOP,
        BG,
        RESULT1,
        RESULT10,
        DIALOG_BG,
        DEMOWIPE,
        RESULT_PRODUT_TYPE,
        CONFIRM,
        BUTTON,
        IN_DEMO_MESSAGE,
        BURN_OUT,
        LOTTERY_LIST,
    };

    enum class StateType
    {
        PROMOTE,
        NONE,
    };

    enum class TopTabType
    {
        Gacha,
        Shop,
        Vip,
    };

    enum class ViewBannerType
    {
        DEFAULT,
        NEED_ITEM,
    };

    enum class LotteryListTab
    {
        COMMON,
        SEPCIAL,
    };

    /// The orb pictures of a duplicate's panel, by the orb's size.
    struct OrbImage
    {
        Shared<engine::Sprite> SmallOrb;
        Shared<engine::Sprite> MiddleOrb;
        Shared<engine::Sprite> BigOrb;
    };

    // The top list and the pages.
    Ref<GachaShopBannerStatus> GachaShopBannerButtonBase;
    Ref<GachaStatus> GachaBase;
    Ref<GachaStatus> PaidGachaBase;
    Ref<engine::Node> TopBannerButtonRoot;
    Ref<engine::ScrollView> TopScrollRect;
    /// One for each tab, in the order of TopTabType.
    std::vector<Ref<engine::Node>> TopTabLightButtons;
    std::vector<Ref<engine::Node>> TopTabDarkButtons;
    Ref<engine::Text> TopEmptyBannerListText;
    Ref<engine::Node> GachaRoot;
    Ref<engine::ScrollView> GachaScrollRect;
    Ref<TextFrameSizeFitter> GachaTextFrame;

    // The presentation's texts: entry 0 for an orb, entry r - 1 for a character of r stars.
    std::vector<Ref<engine::Text>> DemoCharacterName;
    std::vector<Ref<engine::Text>> DemoCharacterSubName;
    engine::Color Star5CharaTitleColor;
    engine::Color Star5CharaNameColor;
    engine::Color Star4CharaTitleColor;
    engine::Color Star4CharaNameColor;
    engine::Color DefaultCharaTitleColor;
    engine::Color DefaultCharaNameColor;
    /// The menu whose colours these texts take; itself unless the layout names another.
    Ref<GachaMenu> _GachaMenu;

    // The confirmation, shared by draws and purchases.
    Ref<engine::Node> GachaConfirmSapphireImage;
    Ref<engine::Image> GachaConfirmTicketImage;
    Ref<engine::Text> GachaConfirmString;
    Ref<engine::Node> GachaConfirmSapphirePossessionFrame;
    Ref<engine::Text> GachaConfirmPurchaseSapphireNum;
    Ref<engine::Text> GachaConfirmFreeSapphireNum;
    Ref<engine::Text> GachaConfirmPurchaseText;
    Ref<engine::Text> GachaConfirmFreeText;
    engine::Color GachaConfirmSapphirePossessionFocusedColor;
    engine::Color GachaConfirmSapphirePossessionUnfocusedColor;

    // The results.
    Ref<engine::Node> ResultTypeCharRank2;
    Ref<engine::Node> ResultTypeCharRank3;
    Ref<engine::Node> ResultTypeCharRank4;
    Ref<engine::Node> ResultTypeCharRank5;
    Ref<engine::Node> ResultTypeOrb;
    Ref<engine::Image> ImageOrb;
    Ref<engine::Text> TextAddLuckPoint;
    Ref<engine::Node> OrbCountText;
    Ref<engine::Node> BravePlusText;
    OrbImage OrbSpriteList;
    Shared<engine::Sprite> ImageCharJobTypeFencer;
    Shared<engine::Sprite> ImageCharJobTypeKnight;
    Shared<engine::Sprite> ImageCharJobTypeWarier;
    Shared<engine::Sprite> ImageCharJobTypeMagician;
    Shared<engine::Sprite> ImageCharJobTypeMonk;
    Shared<engine::Sprite> ImageCharJobTypeArcher;
    Shared<engine::Sprite> ImageCharJobTypeThief;
    Ref<GachaResultStatus> Result1ResultStatus;
    std::vector<Ref<GachaResultStatus>> Result10ResultStatuses;
    Ref<GachaStatus> GachaResult01Footer;
    Ref<GachaStatus> PaidGachaResult01Footer;
    Ref<GachaStatus> GachaResult11Footer;
    Ref<GachaStatus> PaidGachaResult11Footer;

    // The rates page.
    Ref<engine::ScrollView> lotteryListScrollView;
    Ref<engine::Node> lotteryListItemContainer;
    Ref<engine::Node> lotteryListRarityTitleBase;
    Ref<LotteryListItemStatus> lotteryListRarityItemBase;
    Ref<engine::Node> lotteryListCharacterTitleBase;
    Ref<LotteryListItemStatus> lotteryListCharacterItemBase;
    Ref<engine::Node> lotteryListEmptyItemBase;
    Ref<engine::Node> commonButtonEnabled;
    Ref<engine::Node> commonButtonDisabled;
    Ref<engine::Node> specialButtonEnabled;
    Ref<engine::Node> specialButtonDisabled;

    // The shop's article page.
    std::vector<Ref<engine::Text>> PriceList;
    Ref<engine::Text> RemainCount;
    Ref<engine::Text> PurchaseSapphireNum;
    Ref<engine::Text> FreeSapphireNum;
    Ref<TextFrameSizeFitter> DescriptionFrame;
    std::vector<Ref<engine::Button>> BuyButtonList;
    Ref<engine::Image> BannerImage;
    Ref<engine::Image> ArticleImage;
    Ref<engine::ScrollView> ShopScrollRect;

    /// Guards the skip-next button against a second tap while it acts.
    bool IsSkip = true;

    // What lies over the presented draw.
    Ref<GachaInDemoButtonController> _GachaInDemoButtonController;
    Ref<GachaInDemoMessageController> _GachaInDemoMessageController;
    Ref<GachaBgController> _GachaBgController;
    Ref<GachaBurnOutController> _GachaBurnOutController;

    GachaMenu() : HudManagerBase(CanvasType::LOTTERY_LIST) {}

    void RequestStart(Ref<HomeDockManager> homeDock, Ref<HomeBgManager> homeBg, Ref<HomeDemoManager> homeDemo,
                      std::vector<Shared<engine::RenderTexture>> promotionRts, TopTabType topTabType);
    /// Opens the article straight away, for a popup that leads to the shop or the courses.
    void RequestStart(Ref<HomeDockManager> homeDock, Ref<HomeBgManager> homeBg, Ref<HomeDemoManager> homeDemo,
                      std::vector<Shared<engine::RenderTexture>> promotionRts, TopTabType topTabType,
                      int rankpackArticleId);
    void RequestRestart();
    void RequestEnd();

    /// PROMOTE while the top list stands fully open.
    StateType State() const;
    bool IsPromoteClearing() const;
    bool IsPromoteSwapping() const;
    void ClearPromoteClearing();
    void ClearPromoteSwapping();
    int GetPromoteCharacterId() const;

    // What the presented draw calls back.
    void EndDemoWipe() override;
    bool IsDemoWipeRunning() const override;
    void CallPleaseFlick() override;
    void CancelPleaseFlick() override;
    void CallDoorTap() override;
    void CancelDoorTap() override;
    void CallDoorTapButton() override;
    void CancelDoorTapButton() override;
    void AddBurnOut() override;
    /// Not called yet: a draw ended before its film would call this.
    void CallBurnOut();
    void CancelBurnOut();
    void CancelAllInDemoHud() override;
    void _ResutProductTypeAnimationOpen(int count);
    void _ResutProductTypeAnimationClose(int count);

    // Buttons.
    void OnTabNormalButton();
    void OnTabShopButton();
    void OnTabVipButton();
    void OnTopBuySapphire();
    void OnTopNotification();
    void OnGachaBack();
    void OnConfirmOk();
    void OnConfirmCancel();
    void OnResult1Back();
    void OnResult10Back();
    void _OnSkipNextChara();
    void _OnSkipAllDemo();
    void _OnDoorTapIntaraction();
    void OnClickProbabilityViewButton(int identityID);
    void OnLotteryListCommonTabClick();
    void OnLotteryListSpecialTabClick();
    void OnCloseLotteryList();
    void OnClickBuyButton();
    void OnShopBack();
    void OnShopBuySapphire();

    // Reached by the pages' widgets.
    void _OnGachaTopMovie(const std::string& url);
    void _OnGacha01(int gachaId);
    void _OnGacha01Ticket(int gachaId);
    void _OnGacha11(int gachaId);
    void _OnGacha11Ticket(int gachaId);
    void _SetupGachaConfirm();
    void _UpdateSapphireNum();
    void _OnStoreClosedFromArticle();
    void _OnStoreClosed();

    /// Not called yet: a draw result that tells the kinds of products apart would call this.
    const std::map<std::string, Ref<engine::Node>>& _ResultProductType() const { return __ResultProductType; }

protected:
    void OnFirstFrame() override;

private:
    using HudManagerBase::_RequestEnd;

    /// The name of every task that builds a gacha's page; the menu's close stops them.
    static constexpr const char* PageTask = "_SetupGacha";

    // The menu itself.
    void _StartPartialDemo();
    void _OnBurnOutEffect();
    void _OffBurnOutEffect();
    void _TabSelect(TopTabType tabType);
    engine::Task _RequestEnd(bool unloadIcon);
    engine::Task _RequestRestart();
    void _ClearGacha();
    void _InitializePartialDemo();
    void _SetSkipButton(bool active);
    engine::Task SkipNext();

    // The top list and a gacha's page.
    void _SetTopGachaList(std::vector<Ref<GachaShopBannerStatus>>& availableBannerList);
    void _OnClickGachaBanner(int gachaIdentityId);
    engine::Task _SetupGacha(int gachaIdentityId);
    void _BindPage(const Ref<GachaStatus>& page);

    // The draw.
    void _GachaConfirmOk();
    void _ShowTicketShortage(int ticketItemId);
    engine::Task _WaitGachaResult();
    engine::Task _PlayPresentedDraw();
    engine::Task _ShowBonusRewards();
    void _OnOutOfPeriod();
    void _BackFromResult(CanvasType page);
    engine::Task _ResultToGacha();

    // The results.
    void _SetupResult01();
    void _SetupResult11();
    void _SetupResultFooter(const Ref<GachaStatus>& footer, const Ref<GachaStatus>& paidFooter);
    void _FillResultStatus(const Ref<GachaResultStatus>& slot, size_t index);
    void AllDeleteResultProdutTypeAnimationObject();
    engine::Task DeleteResultProdutTypeAnimationObject(std::string name);
    void _SetCharacterStatus(const MasterDataCharacterRow& characterData, int rare);
    void _SetResultProdutTypeAnimationObject(const std::string& name, int rare, int jobTypeId,
                                             const std::string& characterComment);
    void _SetResultProdutTypeAnimationObjectAndGetOrb(const std::string& name, bool isMaxForLuck, int orbId, int rare);
    bool _HasDrawn() const;

    // The rates page.
    engine::Task OpenGachaProbabilityPage(int identityID);
    engine::Task UpdateGachaProbability(int gachaID);
    void InitializeLotteryListPage(int gachaID, LotteryListTab tab, bool forceRefresh);
    void UpdateLotteryListTabButtons();

    // The shop tab.
    engine::Task _SetupGachaShopSequence();
    engine::Task _LoadGachaShopIcon();
    void _SetupGachaShop(TopTabType tabType);
    void _SetTopShopList(std::vector<Ref<GachaShopBannerStatus>>& availableBannerList);
    void _SetTopVipList(std::vector<Ref<GachaShopBannerStatus>>& availableBannerList);
    void _AddArticleBanners(std::vector<Ref<GachaShopBannerStatus>>& availableBannerList, bool isVip);
    void _OnClickShopBanner(int articleId);
    engine::Task _SetupShopArticle(int articleId);
    void _ShopArticleConfirmOk();
    engine::Task _OnClickBuyButtonSequence();
    void _OnShopBuySuccess();
    void _OnShopByError(const std::string& errorCode);
    engine::Task ShopBuySuccess();
    void _OnOkArticleContentList();
    void _OpenStoreForArticle();
    void _UpdateUIShopUserData(const Shared<UserDataShopArticle>& article);

    Ref<HomeDockManager> _HomeDock;
    Ref<HomeBgManager> _HomeBg;
    Ref<HomeDemoManager> _HomeDemo;
    std::vector<Shared<engine::RenderTexture>> _PromotionRts;
    Ref<GachaStatus> _GachaStatus;
    Shared<GachaInfo> _NowGachaInfo;
    Ref<PacketObjectGachaV2Execute> _GachaPacket;
    std::function<void()> _OnConfirmOk;
    TopTabType _CurrentTopTabType = TopTabType::Gacha;
    int _RankPack_Article_Id = 0;
    bool _IsRankPackPopTransition = false;
    int _ShopArticleId = 0;
    int _CoinBefore = 0;
    LotteryListTab currentLotteryListTab = LotteryListTab::COMMON;
    int currentLotteryListGachaID = 0;
    /// Counts the menu's closes, so that a page which waited across one can tell and give up.
    int _CloseCount = 0;
    /// The set-up sequence that the menu's start began; it holds the spinner up while it waits.
    engine::TaskHandle _SetupSequence;
    std::map<std::string, Ref<engine::Node>> __ResultProductType;
};
