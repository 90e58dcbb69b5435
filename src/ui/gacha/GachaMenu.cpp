/*
 * Opens, restarts and closes the gacha screen and passes button taps and draw effects on to the
 * controllers that carry them out. RequestStart stores the home managers and starts the set-up
 * sequence; _RequestEnd stops the running tasks, closes the canvases and removes the page, and a
 * restart is that close followed by a new set-up. The current page, _GachaStatus, may be null, and
 * the promotion queries read their state from it. The skip and door buttons need the _HomeDemo
 * that RequestStart stored.
 */
#include "ui/gacha/GachaMenu.h"

#include "app/overlay/ConnectionWaiting.h"
#include "app/overlay/WebWindow.h"
#include "core/audio/AudioSystem.h"
#include "engine/render/Texture.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/TextTables.h"
#include "net/api/requests/ShopRequests.h"
#include "ui/framework/icons/IconHolderSystem.h"
#include "ui/framework/icons/OnDemandIconHolders.h"
#include "ui/framework/menu/CanvasGroupManager.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/widgets/TextFrameSizeFitter.h"
#include "ui/gacha/GachaResultStatus.h"
#include "ui/gacha/GachaShopBannerStatus.h"
#include "ui/gacha/GachaStatus.h"
#include "ui/gacha/LotteryListItemStatus.h"
#include "ui/gacha/demo/GachaDemoCutSceneCtrl.h"
#include "ui/gacha/demo/GachaInDemoControllers.h"
#include "ui/home/HomeBgManager.h"
#include "ui/home/dock/HomeDockManager.h"
#include "ui/home/view/demo/HomeDemoManager.h"
#include "ui/shop/sapphire/SapphireMenu.h"

REFLECT(GachaMenu::OrbImage, void, FIELDS(SmallOrb, MiddleOrb, BigOrb));
REFLECT(GachaMenu, HudManagerBase,
        FIELDS(_GachaInDemoButtonController, _GachaInDemoMessageController, _GachaBgController, _GachaBurnOutController,
               GachaShopBannerButtonBase, GachaBase, PaidGachaBase, TopBannerButtonRoot, TopScrollRect,
               TopTabLightButtons, TopTabDarkButtons, TopEmptyBannerListText, GachaRoot, GachaScrollRect,
               GachaTextFrame, DemoCharacterName, DemoCharacterSubName, Star5CharaTitleColor, Star5CharaNameColor,
               Star4CharaTitleColor, Star4CharaNameColor, DefaultCharaTitleColor, DefaultCharaNameColor,
               GachaConfirmSapphireImage, GachaConfirmTicketImage, GachaConfirmString,
               GachaConfirmSapphirePossessionFrame, GachaConfirmPurchaseSapphireNum, GachaConfirmFreeSapphireNum,
               GachaConfirmPurchaseText, GachaConfirmFreeText, GachaConfirmSapphirePossessionFocusedColor,
               GachaConfirmSapphirePossessionUnfocusedColor, ResultTypeCharRank2, ResultTypeCharRank3,
               ResultTypeCharRank4, ResultTypeCharRank5, ResultTypeOrb, ImageOrb, TextAddLuckPoint, OrbCountText,
               BravePlusText, OrbSpriteList, ImageCharJobTypeFencer, ImageCharJobTypeKnight, ImageCharJobTypeWarier,
               ImageCharJobTypeMagician, ImageCharJobTypeMonk, ImageCharJobTypeArcher, ImageCharJobTypeThief,
               Result1ResultStatus, Result10ResultStatuses, GachaResult01Footer, PaidGachaResult01Footer,
               GachaResult11Footer, PaidGachaResult11Footer, lotteryListScrollView, lotteryListItemContainer,
               lotteryListRarityTitleBase, lotteryListRarityItemBase, lotteryListCharacterTitleBase,
               lotteryListCharacterItemBase, lotteryListEmptyItemBase, commonButtonEnabled, commonButtonDisabled,
               specialButtonEnabled, specialButtonDisabled, PriceList, RemainCount, PurchaseSapphireNum,
               FreeSapphireNum, DescriptionFrame, BuyButtonList, BannerImage, ArticleImage, ShopScrollRect),
        OPTIONAL_FIELDS(_GachaMenu),
        METHODS(OnTabNormalButton, OnTabShopButton, OnTabVipButton, OnTopBuySapphire, OnTopNotification, OnGachaBack,
                OnConfirmOk, OnConfirmCancel, OnResult1Back, OnResult10Back, _OnSkipNextChara, _OnSkipAllDemo,
                _OnDoorTapIntaraction, OnLotteryListCommonTabClick, OnLotteryListSpecialTabClick, OnCloseLotteryList,
                OnClickBuyButton, OnShopBack, OnShopBuySapphire));

namespace gacha_menu
{
constexpr float VoiceFadeOut = 0.4f;
constexpr float SkipGuardSeconds = 0.5f;
// Starting and stopping go by this name, so both must use the same constant.
constexpr const char* SetupTask = "_SetupGachaShopSequence";
} // namespace gacha_menu

void GachaMenu::OnFirstFrame()
{
    // _InitializePartialDemo reads its colours through this reference, so it has to be filled even
    // when the layout names no other menu.
    if (!_GachaMenu)
        _GachaMenu = Ref<GachaMenu>(this);
    _StartPartialDemo();
}

// Fills static callbacks of the cut scene controller, so the menu that ran this last receives the
// effects. They stay set after the menu is gone, which is why each one tests its reference before
// the call.
void GachaMenu::_StartPartialDemo()
{
    const Ref<GachaMenu> self(this);
    GachaDemoCutSceneCtrl::OnProductAppearance = [self](int count) {
        if (self)
            self->_ResutProductTypeAnimationOpen(count);
    };
    GachaDemoCutSceneCtrl::OnProductDisappearance = [self](int count) {
        if (self)
            self->_ResutProductTypeAnimationClose(count);
    };
    GachaDemoCutSceneCtrl::OnBurnOut = [self] {
        if (self)
            self->_OnBurnOutEffect();
    };
    GachaDemoCutSceneCtrl::OffBurnOut = [self] {
        if (self)
            self->_OffBurnOutEffect();
    };
}

void GachaMenu::_OnBurnOutEffect()
{
    _GachaBurnOutController->AddBurnOut();
}

void GachaMenu::_OffBurnOutEffect()
{
    _GachaBurnOutController->RemoveBurnOut();
}

void GachaMenu::RequestStart(Ref<HomeDockManager> homeDock, Ref<HomeBgManager> homeBg, Ref<HomeDemoManager> homeDemo,
                             std::vector<Shared<engine::RenderTexture>> promotionRts, TopTabType topTabType)
{
    _HomeDock = std::move(homeDock);
    _HomeBg = std::move(homeBg);
    _HomeDemo = std::move(homeDemo);
    _PromotionRts = std::move(promotionRts);
    // Chosen before the sequence starts, so that the tab buttons and _CurrentTopTabType are
    // already right while it waits.
    _TabSelect(topTabType);
    _HomeBg->RequestEnd();
    _HomeBg->RequestStart(HomeBgManager::CanvasType::GACHA);
    // The handle is kept so that _RequestEnd can tell whether the sequence is still waiting.
    _SetupSequence = StartTask(_SetupGachaShopSequence(), gacha_menu::SetupTask);
}

void GachaMenu::RequestStart(Ref<HomeDockManager> homeDock, Ref<HomeBgManager> homeBg, Ref<HomeDemoManager> homeDemo,
                             std::vector<Shared<engine::RenderTexture>> promotionRts, TopTabType topTabType,
                             int rankpackArticleId)
{
    _RankPack_Article_Id = rankpackArticleId;
    // Both values are stored before the other overload is called, because that call starts the
    // set-up sequence. With the Gacha tab the id is stored but the flag stays false.
    _IsRankPackPopTransition = topTabType == TopTabType::Shop || topTabType == TopTabType::Vip;
    RequestStart(std::move(homeDock), std::move(homeBg), std::move(homeDemo), std::move(promotionRts), topTabType);
}

void GachaMenu::RequestRestart()
{
    StartTask(_RequestRestart());
}

void GachaMenu::RequestEnd()
{
    StartTask(_RequestEnd(true));
}

// Closes the menu in two parts. Everything up to the wait stops sounds, tasks and requests and
// tells the canvases to close; what the closing list may still show, its icons and the page, goes
// only after the top canvas has come to rest.
engine::Task GachaMenu::_RequestEnd(bool unloadIcon)
{
    // Raised ahead of the first wait, so a page that resumes during the close already sees the new
    // number.
    ++_CloseCount;
    // A popup's article that this visit had not yet reached goes with it: the next visit opens on the tab it asks for.
    _IsRankPackPopTransition = false;
    AudioSystem::Instance()->StopCategory(AudioCategoryType::PlVoice, gacha_menu::VoiceFadeOut);
    // A close can come before any start has supplied the home managers.
    if (_HomeDemo)
        _HomeDemo->EndDemoGacha();
    // Stopped in its wait, the sequence would leave its spinner up.
    if (_SetupSequence.IsRunning())
        CommonHudManager::Instance()->ConnectionWaiting()->RequestEnd();
    StopTask(gacha_menu::SetupTask);
    // A page still waiting for its pictures would open its canvas over the closed menu and keep its buttons live.
    StopTask(PageTask);
    _ClearRequests();
    _RequestEndAllCanvases();
    co_await engine::While([this] { return CanvasOf(CanvasType::TOP)->IsBusy(); });
    // A restart passes false and keeps the icons loaded, since it builds the list again straight
    // away.
    if (unloadIcon)
    {
        const Ref<IconHolderSystem> icons = IconHolderSystem::Instance();
        icons->CharacterPlXL->UnloadIcon();
        icons->GachaBanner->UnloadIcon();
        icons->ShopArticle->UnloadIcon();
        icons->GachaStep->UnloadIcon();
        icons->GachaImage->UnloadIcon();
    }
    _ClearGacha();
}

engine::Task GachaMenu::_RequestRestart()
{
    // The old page and canvases must be completely gone before the set-up runs, or the rest of the
    // close would remove what the set-up had just built.
    co_await _RequestEnd(false);
    // A restart from a result page finds the background put aside for the show.
    _HomeBg->RequestStart(HomeBgManager::CanvasType::GACHA);
    co_await _SetupGachaShopSequence();
}

void GachaMenu::_ClearGacha()
{
    // Destruction waits for the end of the frame, and home closes the menu from its own frame step: put out at once,
    // the page takes no further step and does not ask the emptied holder for its next face.
    if (_GachaStatus)
    {
        _GachaStatus->GetNode()->SetActive(false);
        _GachaStatus->GetNode()->Destroy();
    }
    // From here on the promotion queries answer false and the clearing calls do nothing, and a
    // second call finds no page to destroy.
    _GachaStatus = nullptr;
    GachaTextFrame->GetNode()->SetActive(false);
}

GachaMenu::StateType GachaMenu::State() const
{
    return CanvasOf(CanvasType::TOP)->IsRunning() ? StateType::PROMOTE : StateType::NONE;
}

// The flag lives on the page, so without a page there is nothing to clear and the answer is false.
// IsPromoteSwapping works the same way.
bool GachaMenu::IsPromoteClearing() const
{
    return _GachaStatus && _GachaStatus->IsPromoteClearing;
}

bool GachaMenu::IsPromoteSwapping() const
{
    return _GachaStatus && _GachaStatus->IsPromoteSwapping;
}

// Acknowledges the flag once it has been acted on; the page keeps it raised until something lowers
// it.
void GachaMenu::ClearPromoteClearing()
{
    if (_GachaStatus)
        _GachaStatus->IsPromoteClearing = false;
}

void GachaMenu::ClearPromoteSwapping()
{
    if (_GachaStatus)
        _GachaStatus->IsPromoteSwapping = false;
}

// Needs a live page. A true answer from IsPromoteClearing or IsPromoteSwapping proves that there
// is one.
int GachaMenu::GetPromoteCharacterId() const
{
    return _GachaStatus->CurrentPromotionCharacterId();
}

void GachaMenu::_TabSelect(TopTabType tabType)
{
    for (size_t tab = 0; tab < TopTabDarkButtons.size(); ++tab)
    {
        // A tab's value is its index in both lists: Shop is 1, so entry 1 shows its light button
        // and hides its dark one, and the other entries do the reverse. The light list must be at
        // least as long as the dark one, because at() throws past the end.
        const bool isSelected = tab == static_cast<size_t>(tabType);
        TopTabDarkButtons[tab]->SetActive(!isSelected);
        TopTabLightButtons.at(tab)->SetActive(isSelected);
    }
    _CurrentTopTabType = tabType;
}

void GachaMenu::OnTabNormalButton()
{
    AudioSystem::Instance()->Play("system_decide_01");
    // Marks the tab first and fills the list second, so the buttons and _CurrentTopTabType match
    // the list being built.
    _TabSelect(TopTabType::Gacha);
    _SetupGachaShop(TopTabType::Gacha);
}

void GachaMenu::OnTopBuySapphire()
{
    AudioSystem::Instance()->Play("system_decide_01");
    CommonHudManager::Instance()->SapphireMenu()->RequestStart();
}

void GachaMenu::OnTopNotification()
{
    AudioSystem::Instance()->Play("system_decide_01");
    // Without a link in the master data the tap only plays its sound.
    if (const auto link = MasterDataSystem::Instance()->GetLinkDataByLinkType(LINK_TYPE::GACHA_NOTIFICATION))
        CommonHudManager::Instance()->WebWindow()->RequestStart(link->url, WebWindow::CallType::Internal, "", "",
                                                                link->link_tytle);
}

void GachaMenu::OnGachaBack()
{
    AudioSystem::Instance()->Play("system_cancel_01");
    // Going back is a full restart: the page is destroyed and the top list is set up anew.
    RequestRestart();
}

void GachaMenu::OnConfirmOk()
{
    AudioSystem::Instance()->Play("system_decide_01");
    // Whoever opens the confirmation stores here what OK should do, which lets draws and purchases
    // share one dialog. When it is empty, only the sound plays.
    if (_OnConfirmOk)
        _OnConfirmOk();
}

void GachaMenu::OnConfirmCancel()
{
    AudioSystem::Instance()->Play("system_cancel_01");
    // Closes the dialog and its backdrop and leaves the page below open. _OnConfirmOk keeps its
    // value, so the next user of the dialog has to store its own.
    _RequestEnd({CanvasType::DIALOG_BG, CanvasType::CONFIRM});
}

void GachaMenu::EndDemoWipe()
{
    // The CanvasType argument selects the base class's overload, which ends this canvas alone; the
    // overload that takes a bool closes the whole menu.
    _RequestEnd(CanvasType::DEMOWIPE);
}

bool GachaMenu::IsDemoWipeRunning() const
{
    return CanvasOf(CanvasType::DEMOWIPE)->IsRunning();
}

void GachaMenu::CallPleaseFlick()
{
    _GachaInDemoMessageController->CallPleaseFlick();
}

void GachaMenu::CancelPleaseFlick()
{
    _GachaInDemoMessageController->CancelPleaseFlick();
}

void GachaMenu::CallDoorTap()
{
    _GachaInDemoMessageController->CallDoorTap();
}

void GachaMenu::CancelDoorTap()
{
    _GachaInDemoMessageController->CancelPleaseDoorTap();
}

void GachaMenu::CallDoorTapButton()
{
    _GachaInDemoButtonController->CallDoorTapButton();
}

void GachaMenu::CancelDoorTapButton()
{
    _GachaInDemoButtonController->CancelDoorTapButton();
}

// Reaches the same controller call as the cut scene's OnBurnOut callback, so the effect can be
// raised by either path; CancelBurnOut and OffBurnOut both lead to its removal.
void GachaMenu::AddBurnOut()
{
    _GachaBurnOutController->AddBurnOut();
}

void GachaMenu::CallBurnOut()
{
    _GachaBurnOutController->AddBurnOut();
}

void GachaMenu::CancelBurnOut()
{
    _GachaBurnOutController->RemoveBurnOut();
}

// Cancels each prompt without asking which one is up, so the caller need not keep track. A new
// prompt over the draw needs its cancel added here too.
void GachaMenu::CancelAllInDemoHud()
{
    CancelBurnOut();
    CancelDoorTap();
    CancelDoorTapButton();
    CancelPleaseFlick();
}

// Must run after OnFirstFrame, which guarantees _GachaMenu. The colours are that menu's, not
// necessarily this one's.
void GachaMenu::_InitializePartialDemo()
{
    for (const Ref<engine::Text>& name : DemoCharacterName)
        name->Color = _GachaMenu->DefaultCharaNameColor;
    for (const Ref<engine::Text>& title : DemoCharacterSubName)
        title->Color = _GachaMenu->DefaultCharaTitleColor;
}

void GachaMenu::_SetSkipButton(bool active)
{
    // Skipping to the next character makes sense only in a draw of several, so this button needs
    // Times to be 11. With Times at 1, or with no draw chosen, an active call shows the skip-all
    // button alone.
    _GachaInDemoButtonController->SetActiveSkipNextButton(active && _NowGachaInfo && _NowGachaInfo->Times == 11);
    _GachaInDemoButtonController->SetActiveSkipAllButton(active);
}

void GachaMenu::_OnSkipNextChara()
{
    if (!IsSkip)
        return;
    // Lowered before the task starts, so a second tap in the same frame is already turned away.
    // True means that the button is ready.
    IsSkip = false;
    StartTask(SkipNext());
}

engine::Task GachaMenu::SkipNext()
{
    _HomeDemo->_SkipNext();
    // The skip itself happens at once and only the button waits: a tap 0.3 seconds later is
    // ignored, one after 0.6 seconds skips again.
    co_await engine::Seconds(gacha_menu::SkipGuardSeconds);
    IsSkip = true;
}

void GachaMenu::_OnSkipAllDemo()
{
    // Takes no part in the IsSkip guard, so it works even while the skip-next button is waiting.
    _HomeDemo->_SkipAll();
}

void GachaMenu::_OnDoorTapIntaraction()
{
    _HomeDemo->_DoorTap();
}
