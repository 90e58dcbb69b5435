/*
 * Takes a draw from the button press through confirmation, the server's answer and the
 * presentation to the result page, and then back to the gacha's own page. The draw handlers put
 * the choice in _NowGachaInfo, and the later steps read it from there: the confirmation text, the
 * request, the choice of result page and the bonus list. _GachaPacket is held from the request
 * until the draw is refused or its result page has been requested, and _GachaConfirmOk ignores
 * presses in that time. _WaitGachaResult is the long coroutine in the middle; it hides the dock
 * and ends the home background, and _BackFromResult brings both back.
 */
#include "app/overlay/WebWindow.h"
#include "core/audio/AudioSystem.h"
#include "engine/platform/TextFormat.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/MasterMaterial.h"
#include "masterdata/tables/ItemTables.h"
#include "masterdata/tables/ShopTables.h"
#include "net/api/PacketSystem.h"
#include "net/api/UserDataSystem.h"
#include "net/api/requests/ShopRequests.h"
#include "ui/framework/icons/IconHolderSystem.h"
#include "ui/framework/icons/IndexedIconHolders.h"
#include "ui/framework/menu/CanvasGroupManager.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/Dialog.h"
#include "ui/gacha/GachaMenu.h"
#include "ui/gacha/demo/GachaInDemoControllers.h"
#include "ui/home/HomeBgManager.h"
#include "ui/home/dock/HomeDockManager.h"
#include "ui/home/view/demo/HomeDemoManager.h"
#include "ui/shop/sapphire/SapphireMenu.h"
#include "userdata/UserDataPlayer.h"
#include "userdata/UserDataUser.h"

namespace gacha_menu_draw
{
constexpr float VoiceFadeOut = 0.4f;
constexpr float MusicFadeOut = 0.1f;
constexpr const char* HomeMusic = "bgm_00001";
constexpr const char* DrawMusic = "bgm_00005";
constexpr const char* RefusedTitle = "条件を満たしていません";

Ref<Dialog> Dialogs()
{
    return CommonHudManager::Instance()->Dialog();
}

// An id without a row gives an empty name, so callers can put the result straight into a sentence.
std::string ItemName(int itemId)
{
    const auto item = MasterDataSystem::Instance()->ItemData().GetData(itemId, true);
    return item ? item->name : "";
}

/// A bonus row's name as the bonus message shows it; empty for a kind that has none.
std::string BonusName(const MasterDataGachaV2GachaAddRewardRow& bonus)
{
    switch (bonus.MaterialType())
    {
    case MATERIAL_TYPE::GOLD: return "ゴールド";
    case MATERIAL_TYPE::FREE_COIN: return "サファイア";
    case MATERIAL_TYPE::ITEM:
    case MATERIAL_TYPE::ORB:
    case MATERIAL_TYPE::EQUIPMENT:
    case MATERIAL_TYPE::CHARACTER: return bonus.Name();
    default: return "";
    }
}
} // namespace gacha_menu_draw

using namespace gacha_menu_draw;

void GachaMenu::_OnGachaTopMovie(const std::string& url)
{
    AudioSystem::Instance()->Play("system_decide_01");
    CommonHudManager::Instance()->WebWindow()->RequestStart(url, WebWindow::CallType::External);
}

void GachaMenu::_OnGacha01(int gachaId)
{
    AudioSystem::Instance()->Play("system_decide_01");
    // Has to be set before _SetupGachaConfirm, which reads the choice from this field and does
    // nothing while it is null. The ticket handlers pass true as the second argument.
    _NowGachaInfo = New<GachaInfo>(gachaId, false);
    _SetupGachaConfirm();
    _RequestStart({CanvasType::DIALOG_BG, CanvasType::CONFIRM});
}

// Nothing here tells this button from the single draw: the gacha id alone decides how many draws
// are made, and the count is read later from _NowGachaInfo->Times.
void GachaMenu::_OnGacha11(int gachaId)
{
    _OnGacha01(gachaId);
}

void GachaMenu::_OnGacha01Ticket(int gachaId)
{
    AudioSystem::Instance()->Play("system_decide_01");
    const auto gacha = MasterDataSystem::Instance()->GachaV2GachaData().GetData(gachaId);
    if (!gacha)
        return;
    const int owned = UserDataSystem::Instance()->GetUserData()->GetItemCount(gacha->ticket_item_id);
    // Only a gacha that takes nothing but tickets is refused here. With other gachas a player who
    // owns none still reaches the confirmation.
    if (owned < 1 && gacha->is_ticket_only)
        return _ShowTicketShortage(gacha->ticket_item_id);
    _NowGachaInfo = New<GachaInfo>(gachaId, true);
    _SetupGachaConfirm();
    _RequestStart({CanvasType::DIALOG_BG, CanvasType::CONFIRM});
}

void GachaMenu::_OnGacha11Ticket(int gachaId)
{
    AudioSystem::Instance()->Play("system_decide_01");
    const Ref<MasterDataSystem> master = MasterDataSystem::Instance();
    const auto gacha = master->GachaV2GachaData().GetData(gachaId);
    if (!gacha)
        return;
    const auto normal = master->GetGachaV2GachaNormalData(gachaId);
    const int owned = UserDataSystem::Instance()->GetUserData()->GetItemCount(gacha->ticket_item_id);
    // The multiple draw needs one ticket for each draw: with times at 11, 10 tickets are refused
    // and 11 go on. A ticket-only gacha without a normal row has no count to compare with and is
    // refused as well.
    if (gacha->is_ticket_only && !(normal && owned >= normal->times))
        return _ShowTicketShortage(gacha->ticket_item_id);
    _NowGachaInfo = New<GachaInfo>(gachaId, true);
    _SetupGachaConfirm();
    _RequestStart({CanvasType::DIALOG_BG, CanvasType::CONFIRM});
}

// Both callers get here before they replace _NowGachaInfo, so a refusal leaves the earlier choice
// as it was.
void GachaMenu::_ShowTicketShortage(int ticketItemId)
{
    Dialogs()->RequestStart(engine::Format("{0}が\n不足しています。", ItemName(ticketItemId)), "はい", "", false,
                            nullptr, nullptr, RefusedTitle);
}

// Fills the whole confirmation from _NowGachaInfo and the player's current balance. It can be run
// again while the dialog is open, and the store callbacks do so to show a new balance.
void GachaMenu::_SetupGachaConfirm()
{
    if (!_NowGachaInfo || !_NowGachaInfo->GachaMasterData)
        return;
    const GachaInfo& draw = *_NowGachaInfo;
    const Shared<UserDataPlayer> player = UserDataSystem::Instance()->GetUserData()->player;
    const std::string& name = draw.GachaMasterData->confirm_text;
    // Paid-only wins over the ticket choice: with both set, the dialog shows the sapphire image
    // and balances and asks for purchased sapphires.
    const bool isTicket = draw.UseTicket && !draw.IsPaidOnly;
    GachaConfirmSapphireImage->SetActive(!isTicket);
    GachaConfirmTicketImage->GetNode()->SetActive(isTicket);
    GachaConfirmSapphirePossessionFrame->SetActive(!isTicket);
    GachaConfirmPurchaseSapphireNum->SetText(engine::FormatText("{0:#,0}", player->coin));
    GachaConfirmFreeSapphireNum->SetText(engine::FormatText("{0:#,0}", player->free_coin));
    const engine::Color focused = GachaConfirmSapphirePossessionFocusedColor;
    // Free sapphires can't pay for a paid-only draw, so their number and label are dimmed while
    // the purchased ones stay highlighted.
    const engine::Color freeColor = draw.IsPaidOnly ? GachaConfirmSapphirePossessionUnfocusedColor : focused;
    GachaConfirmPurchaseSapphireNum->Color = GachaConfirmPurchaseText->Color = focused;
    GachaConfirmFreeSapphireNum->Color = GachaConfirmFreeText->Color = freeColor;

    if (draw.IsPaidOnly)
        GachaConfirmString->SetText(engine::Format(
            "<color=red>購入分サファイア</color>を{0}個消費して\n{1}を開始します。", draw.CoinCount, name));
    else if (isTicket)
    {
        const int ticketId = draw.GachaMasterData->ticket_item_id;
        if (const auto item = MasterDataSystem::Instance()->ItemData().GetData(ticketId, true))
            GachaConfirmTicketImage->Sprite =
                IconHolderSystem::Instance()->Item->GetIcon(item->item_type, item->icon_id);
        // One ticket is asked for per draw, so Times serves as the ticket count: 11 draws read as
        // 11 tickets.
        GachaConfirmString->SetText(
            engine::Format("{0}を\n{1}枚消費して{2}を開始します。", ItemName(ticketId), draw.Times, name));
    }
    else
        GachaConfirmString->SetText(engine::Format("サファイアを{0}個消費して\n{1}を開始します。\n<color=red>"
                                                   "※サファイアは無料獲得分から消費されます。</color>",
                                                   draw.CoinCount, name));
    // The reference is tested when the button is pressed, not when the handler is made, since the
    // menu may be gone by then.
    _OnConfirmOk = [self = Ref<GachaMenu>(this)] {
        if (self)
            self->_GachaConfirmOk();
    };
}

void GachaMenu::_GachaConfirmOk()
{
    // A packet still held means a draw is under way, so a second press on OK must not start
    // another one.
    if (_GachaPacket || !_NowGachaInfo)
        return;
    if (_NowGachaInfo->HaveEnoughCost())
    {
        StartTask(_WaitGachaResult());
        return;
    }
    const std::string message = _NowGachaInfo->IsPaidOnly
                                    ? "<color=red>購入分サファイア</color>が不足しています。\n購入画面を開きますか？"
                                    : "サファイアが不足しています。\n購入画面を開きますか？";
    Dialogs()->RequestStart(
        message, true,
        [self = Ref<GachaMenu>(this)] {
            if (!self)
                return;
            // After a purchase the confirmation, still open, shows the new balance; and again when the store closes,
            // for what was bought after the first purchase or answered late.
            const Ref<SapphireMenu> store = CommonHudManager::Instance()->SapphireMenu();
            // The player can accept this dialog more than once before the store closes. The check
            // keeps a single registration, so one close refreshes the confirmation once.
            if (!store->OnClose.Contains(self.Get(), &GachaMenu::_OnStoreClosed))
                store->OnClose.Add(self.Get(), &GachaMenu::_OnStoreClosed);
            store->RequestStart([self] {
                if (self)
                    self->_SetupGachaConfirm();
            });
        },
        nullptr, RefusedTitle);
}

// Works once per registration: it takes itself off the store's event first, and the next shortage
// that leads to the store adds it again.
void GachaMenu::_OnStoreClosed()
{
    CommonHudManager::Instance()->SapphireMenu()->OnClose.Remove(this, &GachaMenu::_OnStoreClosed);
    _SetupGachaConfirm();
}

// Runs one draw from the wipe to the result page. The caller must have set _NowGachaInfo, which is
// used here without a null check, and it has to stay in place until the end because the steps
// after the show read it too.
engine::Task GachaMenu::_WaitGachaResult()
{
    // Leaving the page for the presentation.
    _ClearGacha();
    AudioSystem::Instance()->StopCategory(AudioCategoryType::PlVoice, VoiceFadeOut);
    _HomeDock->HideMenu();
    _GachaBgController->Init();
    _GachaBurnOutController->Init();
    _GachaInDemoMessageController->Init();
    _GachaInDemoButtonController->Init();
    _RequestStartAndEnd(CanvasType::DEMOWIPE, {CanvasType::TOP, CanvasType::GACHA, CanvasType::DIALOG_BG,
                                               CanvasType::CONFIRM, CanvasType::RESULT1, CanvasType::RESULT10});
    _GachaPacket = PacketSystem::Instance()->CreatePacket<PacketObjectGachaV2Execute>();
    _GachaPacket->SendData->gacha_id = _NowGachaInfo->GachaId;
    // Sent before the wipe is waited for, so the request travels while the screen changes. The
    // answer is looked at only once the wipe is running.
    _GachaPacket->Send();
    co_await engine::Until([this] { return CanvasOf(CanvasType::DEMOWIPE)->IsRunning(); });

    // A lost answer is asked for again under the same transaction; only the server's refusal ends the draw.
    for (;;)
    {
        co_await engine::Until([this] { return _GachaPacket->IsDone(); });
        // Refusal is tested first. An answer that is neither a refusal nor a success falls through
        // to the end of the loop, where the same packet is sent again, with no limit on the number
        // of tries.
        if (_GachaPacket->IsProcessError)
        {
            Dialogs()->RequestStart(
                "期間外のためガチャができません。", "はい", "", false,
                [self = Ref<GachaMenu>(this)] {
                    if (self)
                        self->_OnOutOfPeriod();
                },
                nullptr, "エラー");
            _GachaPacket->IsUsed = true;
            // Letting go of the packet is what allows _GachaConfirmOk to accept another draw; the
            // normal end of this method does the same.
            _GachaPacket = nullptr;
            co_return;
        }
        if (_GachaPacket->IsSuccess)
            break;
        _GachaPacket->Send();
    }

    _RequestStart({CanvasType::RESULT_PRODUT_TYPE, CanvasType::BG, CanvasType::IN_DEMO_MESSAGE, CanvasType::BUTTON,
                   CanvasType::BURN_OUT});
    AudioSystem::Instance()->Stop(HomeMusic, MusicFadeOut);
    // The draw music goes on through the result page and may still be playing from an earlier
    // draw, so it is stopped here before _PlayPresentedDraw starts it anew.
    AudioSystem::Instance()->Stop(DrawMusic, MusicFadeOut);
    _HomeDemo->EndDemoGacha();
    // The show's scene lies under every canvas, so the home's background steps aside until a page returns.
    _HomeBg->RequestEnd();
    _InitializePartialDemo();
    const Ref<UserDataSystem> users = UserDataSystem::Instance();
    // Both updates are requested before the show so that they can load while it plays; the wait
    // after the show covers whatever is left.
    users->RequestUpdateUserData();
    users->RequestUpdateGachaShopV2List();
    co_await _PlayPresentedDraw();
    _RequestEnd({CanvasType::BUTTON, CanvasType::IN_DEMO_MESSAGE, CanvasType::BURN_OUT});
    _SetSkipButton(false);

    // The result page is built only after the updates are in. The lambda holds its own copy of the
    // reference for as long as it polls.
    co_await engine::While([users] { return users->IsUpdating(); });
    AllDeleteResultProdutTypeAnimationObject();
    // Only a count of exactly 11 leads to RESULT10; any other count, such as 1 or 5, uses RESULT1.
    const CanvasType page = _NowGachaInfo->Times == 11 ? CanvasType::RESULT10 : CanvasType::RESULT1;
    if (page == CanvasType::RESULT10)
        _SetupResult11();
    else
        _SetupResult01();
    _RequestStart(page);
    if (!MasterDataSystem::Instance()->GetGachaV2GachaAddRewards(_NowGachaInfo->AddGroupId).empty())
    {
        // The bonus message waits for the result page to be running, so that it doesn't come up
        // before the page it belongs to.
        co_await engine::Until([this, page] { return CanvasOf(page)->IsRunning(); });
        co_await _ShowBonusRewards();
    }
    _GachaPacket->IsUsed = true;
    _GachaPacket = nullptr;
}

// Follows the show through three states: once it runs the music starts, once it has started the
// skip button appears, and when it is no longer busy the coroutine ends. The caller hides the skip
// button again.
engine::Task GachaMenu::_PlayPresentedDraw()
{
    _HomeDemo->StartDemoGacha(_GachaPacket, Ref<GachaMenu>(this));
    co_await engine::Until([this] { return _HomeDemo->IsGachaDemoRunning(); });
    AudioSystem::Instance()->Play(DrawMusic);
    co_await engine::Until([this] { return _HomeDemo->IsGachaDemoStart(); });
    _SetSkipButton(true);
    co_await engine::While([this] { return _HomeDemo->IsGachaDemoBusy(); });
}

// Finishes as soon as the dialog is requested and doesn't wait for the player to close it, so the
// draw's packet is released while the message may still be open.
engine::Task GachaMenu::_ShowBonusRewards()
{
    std::string message;
    // Each bonus takes a line of its own: 5000 gold gives "ゴールド×5,000".
    for (const auto& bonus : MasterDataSystem::Instance()->GetGachaV2GachaAddRewards(_NowGachaInfo->AddGroupId))
        message += engine::FormatText("{0}×{1:#,0}\n", BonusName(*bonus), bonus->count);
    message += "\nをプレゼントボックスに送りました。";
    Dialogs()->RequestStart(message, "はい", "", false, nullptr, nullptr, "おまけ");
    co_return;
}

// Runs when the player answers the refusal dialog. The refusal comes before the home background is
// ended, so the dock and the music need restoring here but the background doesn't.
void GachaMenu::_OnOutOfPeriod()
{
    AudioSystem::Instance()->Stop(DrawMusic);
    AudioSystem::Instance()->Play(HomeMusic);
    _HomeDock->UnhideMenu();
    RequestRestart();
}

void GachaMenu::OnResult1Back()
{
    _BackFromResult(CanvasType::RESULT1);
}

void GachaMenu::OnResult10Back()
{
    _BackFromResult(CanvasType::RESULT10);
}

// Undoes what the draw did to the home screen: the show ends, the dock returns and the background
// ended in _WaitGachaResult starts again. The gacha page is then rebuilt in a task, since loading
// its images takes time.
void GachaMenu::_BackFromResult(CanvasType page)
{
    AudioSystem::Instance()->Play("system_cancel_01");
    _HomeDemo->EndDemoGacha();
    _RequestEnd(page);
    _HomeDock->UnhideMenu();
    _HomeBg->RequestStart(HomeBgManager::CanvasType::GACHA);
    StartTask(_ResultToGacha(), PageTask);
}

engine::Task GachaMenu::_ResultToGacha()
{
    AudioSystem::Instance()->Stop(DrawMusic);
    AudioSystem::Instance()->Play(HomeMusic);
    // The page belongs to an identity, which can group several gachas, so the identity id is
    // passed and not the id of the gacha that was drawn.
    co_await _SetupGacha(_NowGachaInfo->GachaMasterData->identity_id);
    _RequestStart(CanvasType::GACHA);
}
