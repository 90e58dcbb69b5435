/*
 * Sells sapphires through the payment component and leads the player through each outcome on a
 * page of its own. A press on a product row stores its id and requests payment; the answer comes
 * back through _OnBuyResult, or through _OnBuyOwned, which asks whether to resume. A result stops
 * any resume loop, closes the notice and opens the matching page. Invalid age information leads
 * through the caution, birth date and confirmation pages, after which payment is requested again
 * for the stored product. Acknowledging a result rebuilds the product rows and closes its page.
 */
#include "ui/shop/sapphire/SapphireMenu.h"

#include "app/GameDateTimeSystem.h"
#include "app/overlay/WebWindow.h"
#include "core/audio/AudioSystem.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/TextFormat.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/enums/LinkType.h"
#include "masterdata/tables/ShopTables.h"
#include "masterdata/tables/TextTables.h"
#include "net/api/UserDataSystem.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/Notification.h"
#include "ui/shop/sapphire/ShopProductStatus.h"
#include "ui/system/tutorial/TutorialMenu.h"
#include "userdata/UserDataPlayer.h"
#include "userdata/UserDataUser.h"
#include "userdata/persist/PersistProgress.h"

REFLECT(SapphireMenu, HudManagerBase,
        FIELDS(ShopProductBase, ShopProductRoot, OwnSapphireBuyAmount, OwnSapphireFreeAmount, AgeYear, AgeMonth, AgeDay,
               AgeDecide, AgeConfirmYear, AgeConfirmMonth, AgeConfirmDay),
        METHODS(OnBack, OnShopOwnSapphire, OnOwnSapphireBack, OnShopEula, OnShopLaw1, OnShopLaw2, OnCallbackShopBuy,
                OnConfirmedOk, OnCanceledOk, OnFailedOk, OnFailedChargeLimitOk, OnCautionOk, OnCautionBack,
                OnAgeInputChangeYear, OnAgeInputChangeMonth, OnAgeInputChangeDay, OnAgeDecide, OnAgeBack,
                OnAgeConfirmDecide, OnAgeConfirmBack, OnAskResumeYes, OnAskResumeNo));

namespace sapphire_menu
{
constexpr const char* Purchasing = "購入処理中...";
constexpr const char* Sending = "通信中...";
// The resume loop has no exit of its own: OnAskResumeYes starts it under this name and
// _OnBuyResult stops it by the same name, so both must use this constant.
constexpr const char* ResumeTask = "_WaitResumeResponse";

Ref<Notification> Notice()
{
    return CommonHudManager::Instance()->Notification();
}

void Decide()
{
    AudioSystem::Instance()->Play("system_decide_01");
}

void Cancel()
{
    AudioSystem::Instance()->Play("system_cancel_01");
}

// Empty or unreadable text counts as 0, which as a month or day can never make a valid date.
int NumberIn(const std::string& text)
{
    return engine::ParseInt(text).value_or(0);
}
} // namespace sapphire_menu

void SapphireMenu::RequestStart(std::function<void()> onBuy)
{
    _SetupShop();
    _OnBuyCallback = std::move(onBuy);
    _RequestStart({CanvasType::ROOT, CanvasType::SHOP});
}

void SapphireMenu::RequestEnd()
{
    _RequestEndAllCanvases();
    // Dropped before OnClose is raised, so a purchase confirmed after closing no longer calls back
    // to whoever opened the store.
    _OnBuyCallback = nullptr;
    OnClose.Raise();
}

void SapphireMenu::_SetupShop()
{
    // Walks a copy of the children, so that destroying a row cannot disturb the sequence being
    // looped over.
    for (const Ref<engine::Node>& row : std::vector(ShopProductRoot->Children()))
        row->Destroy();
    for (const auto& product : MasterDataSystem::Instance()->ShopSapphire())
    {
        if (product->platform != "android")
            continue;
        const Ref<ShopProductStatus> row = engine::Instantiate(ShopProductBase, ShopProductRoot);
        // Switched on explicitly, so the template itself may stay inactive.
        row->GetNode()->SetActive(true);
        row->SetProduct(product->product_id);
        // The menu may be gone by the time a row is pressed, so the reference is tested at each
        // call.
        row->SetButtonCallback([self = Ref<SapphireMenu>(this)](const std::string& productId) {
            if (self)
                self->OnCallbackShopBuy(productId);
        });
    }
}

void SapphireMenu::OnBack()
{
    sapphire_menu::Cancel();
    RequestEnd();
}

void SapphireMenu::OnShopOwnSapphire()
{
    sapphire_menu::Decide();
    _SetupOwnSapphire();
    _RequestStart(CanvasType::OWN_SAPPHIRE);
}

void SapphireMenu::OnOwnSapphireBack()
{
    sapphire_menu::Cancel();
    // The product rows are built anew before the balance page closes, so the player returns to a
    // fresh list.
    _SetupShop();
    _RequestEnd(CanvasType::OWN_SAPPHIRE);
}

void SapphireMenu::_SetupOwnSapphire()
{
    const Shared<UserDataPlayer> player = UserDataSystem::Instance()->GetUserData()->player;
    OwnSapphireBuyAmount->SetText(std::to_string(player->coin));
    OwnSapphireFreeAmount->SetText(std::to_string(player->free_coin));
}

void SapphireMenu::OnShopEula()
{
    _OpenLegalPage(static_cast<int>(LINK_TYPE::EULA));
}

void SapphireMenu::OnShopLaw1()
{
    _OpenLegalPage(static_cast<int>(LINK_TYPE::SCTL));
}

void SapphireMenu::OnShopLaw2()
{
    _OpenLegalPage(static_cast<int>(LINK_TYPE::AOS));
}

void SapphireMenu::_OpenLegalPage(int linkType)
{
    sapphire_menu::Decide();
    // Without a link of this type the press only makes its sound and no window opens.
    if (const auto link = MasterDataSystem::Instance()->GetLinkDataByLinkType(static_cast<LINK_TYPE>(linkType)))
        CommonHudManager::Instance()->WebWindow()->RequestStart(link->url, WebWindow::CallType::Internal, "", "",
                                                                link->link_tytle);
}

void SapphireMenu::OnCallbackShopBuy(std::string productId)
{
    sapphire_menu::Decide();
    // Kept after the request because a payment refused over age information is requested again for
    // the same product once a birth date is accepted.
    _SelectedProduct = std::move(productId);
    sapphire_menu::Notice()->RequestStart(sapphire_menu::Purchasing);
    // A request refused at once closes the notice here. Otherwise the notice stays up until one of
    // the two callbacks closes it.
    if (!_RequestPayment())
        sapphire_menu::Notice()->RequestEnd();
}

bool SapphireMenu::_RequestPayment()
{
    const Ref<SapphireMenu> self = this;
    return PaymentKitComponent::Instance()->RequestPayment(
        [self](PAYMENT_RESULT result) {
            if (self)
                self->_OnBuyResult(result);
        },
        [self] {
            if (self)
                self->_OnBuyOwned();
        },
        _SelectedProduct);
}

void SapphireMenu::_OnBuyResult(PAYMENT_RESULT result)
{
    // Any result ends the repeated resume requests, including a failure or a cancellation. Without
    // this they would go on behind the result page.
    StopTask(sapphire_menu::ResumeTask);
    StartTask(_OnBuyResultCo(result));
}

engine::Task SapphireMenu::_OnBuyResultCo(PAYMENT_RESULT result)
{
    if (result == PAYMENT_RESULT::SUCCEED)
    {
        StartTask(_UpdateSapphire());
        co_return;
    }
    // Only the charge limit, invalid age information and cancellation have pages of their own;
    // other failures share the general one.
    switch (result)
    {
    case PAYMENT_RESULT::FAILD_BY_CHARGE_LIMIT: co_await _OpenResultPage(CanvasType::FAILED_CHARGE_LIMIT); break;
    case PAYMENT_RESULT::FAILD_BY_AGE_INFO_INVALID: co_await _OpenResultPage(CanvasType::CAUTION); break;
    case PAYMENT_RESULT::CANCELED: co_await _OpenResultPage(CanvasType::CANCELED); break;
    default: co_await _OpenResultPage(CanvasType::FAILED); break;
    }
}

engine::Task SapphireMenu::_UpdateSapphire()
{
    UserDataSystem::Instance()->RequestUpdatePlayerRealTimeInfo();
    // The player's data is refreshed before the confirmation opens, so the balance page read after
    // it does not wait on this update.
    co_await engine::While([] { return UserDataSystem::Instance()->IsUpdating(); });
    co_await _OpenResultPage(CanvasType::CONFIRMED);
}

engine::Task SapphireMenu::_OpenResultPage(CanvasType page)
{
    // The purchase notice closes whether or not the store is still there to tell the outcome.
    const Ref<Notification> notice = sapphire_menu::Notice();
    notice->RequestEnd();
    if (!IsBusy())
        co_return;
    // The result page opens only after the notice has finished closing, so the two do not overlap.
    co_await engine::While([notice] { return notice->IsBusy(); });
    _RequestStart(page);
}

void SapphireMenu::OnConfirmedOk()
{
    sapphire_menu::Decide();
    auto& progress = PersistProgress::progress.Data();
    // The tutorial is requested on the first confirmed purchase only. The flag is saved before the
    // request, so a later purchase does not ask for it again.
    if (!progress.DoneTutorialCharge)
    {
        progress.DoneTutorialCharge = true;
        PersistProgress::progress.Flush();
        CommonHudManager::Instance()->TutorialMenu()->RequestCount(ChargeTutorialId);
    }
    // The exchange empties the member before the call, so the callback runs at most once for each
    // RequestStart, even if it reopens or closes this menu.
    if (const std::function<void()> onBuy = std::exchange(_OnBuyCallback, nullptr))
        onBuy();
    _AcknowledgeResult(CanvasType::CONFIRMED);
}

void SapphireMenu::_AcknowledgeResult(CanvasType page)
{
    _SetupShop();
    _RequestEnd(page);
}

void SapphireMenu::OnCanceledOk()
{
    sapphire_menu::Decide();
    _AcknowledgeResult(CanvasType::CANCELED);
}

void SapphireMenu::OnFailedOk()
{
    sapphire_menu::Decide();
    _AcknowledgeResult(CanvasType::FAILED);
}

void SapphireMenu::OnFailedChargeLimitOk()
{
    sapphire_menu::Decide();
    _AcknowledgeResult(CanvasType::FAILED_CHARGE_LIMIT);
}

void SapphireMenu::OnCautionOk()
{
    sapphire_menu::Decide();
    _SetupAge();
    // The caution page is left open underneath, so going back from the birth date returns to it.
    // This is why _OnAgeResult closes all three pages together.
    _RequestStart(CanvasType::AGE);
}

void SapphireMenu::OnCautionBack()
{
    sapphire_menu::Cancel();
    RequestEnd();
}

void SapphireMenu::_SetupAge()
{
    _AgeYear = _AgeMonth = _AgeDay = 0;
    for (const Ref<engine::InputField>& field : {AgeYear, AgeMonth, AgeDay})
        field->SetText("");
    // Called directly so that the decide button ends up disabled whether or not setting the texts
    // raises the change handlers.
    _UpdateAge();
}

bool SapphireMenu::IsValidBirthDate(int year, int month, int day)
{
    if (year < EarliestBirthYear || year > GameDateTimeSystem::Now().Year())
        return false;
    const std::optional<engine::DateTime> date =
        engine::DateTime::Parse(engine::Format("{:04}-{:02}-{:02}", year, month, day));
    // Comparing the parts also rejects a date that parsing might carry over: 2001-02-30 fails here
    // if it were read as 2 March, and fails by the empty result if it is refused.
    return date && date->Year() == year && date->Month() == month && date->Day() == day;
}

void SapphireMenu::_UpdateAge()
{
    // The button is the only gate: OnAgeDecide and the pages after it use the three numbers
    // without testing them again.
    AgeDecide->Interactable = IsValidBirthDate(_AgeYear, _AgeMonth, _AgeDay);
}

void SapphireMenu::OnAgeInputChangeYear(std::string text)
{
    _AgeYear = sapphire_menu::NumberIn(text);
    _UpdateAge();
}

void SapphireMenu::OnAgeInputChangeMonth(std::string text)
{
    _AgeMonth = sapphire_menu::NumberIn(text);
    _UpdateAge();
}

void SapphireMenu::OnAgeInputChangeDay(std::string text)
{
    _AgeDay = sapphire_menu::NumberIn(text);
    _UpdateAge();
}

void SapphireMenu::OnAgeDecide()
{
    sapphire_menu::Decide();
    AgeConfirmYear->SetText(std::to_string(_AgeYear));
    AgeConfirmMonth->SetText(std::to_string(_AgeMonth));
    AgeConfirmDay->SetText(std::to_string(_AgeDay));
    _RequestStart(CanvasType::AGE_CONFIRM);
}

void SapphireMenu::OnAgeBack()
{
    sapphire_menu::Cancel();
    _RequestEnd(CanvasType::AGE);
}

void SapphireMenu::OnAgeConfirmDecide()
{
    sapphire_menu::Decide();
    // Shown before sending, so an answer that arrives at once still finds a notice to close.
    sapphire_menu::Notice()->RequestStart(sapphire_menu::Sending);
    const Ref<SapphireMenu> self = this;
    const bool sent = PaymentKitComponent::Instance()->SendBirthdayInfo(
        [self](AGE_RESULT result) {
            if (self)
                self->_OnAgeResult(result);
        },
        _AgeYear, _AgeMonth, _AgeDay);
    // A refused send would never answer: the page of a failure says so at once.
    if (!sent)
        _OnAgeResult(AGE_RESULT::FAILD);
}

void SapphireMenu::_OnAgeResult(AGE_RESULT result)
{
    sapphire_menu::Notice()->RequestEnd();
    if (result != AGE_RESULT::SUCCEED)
    {
        // The failure page replaces the whole chain of age pages, so acknowledging it brings the
        // player back to the products.
        _RequestStartAndEnd(CanvasType::FAILED, {CanvasType::CAUTION, CanvasType::AGE, CanvasType::AGE_CONFIRM});
        return;
    }
    _RequestPayment();
    _RequestEnd({CanvasType::CAUTION, CanvasType::AGE, CanvasType::AGE_CONFIRM});
}

void SapphireMenu::OnAgeConfirmBack()
{
    sapphire_menu::Cancel();
    _RequestEnd(CanvasType::AGE_CONFIRM);
}

void SapphireMenu::_OnBuyOwned()
{
    sapphire_menu::Notice()->RequestEnd();
    // If the store was closed while the request ran, the notice still ends but the question is not
    // asked.
    if (IsBusy())
        _RequestStart(CanvasType::ASK_RESUME);
}

void SapphireMenu::OnAskResumeYes()
{
    sapphire_menu::Decide();
    _RequestEnd(CanvasType::ASK_RESUME);
    sapphire_menu::Notice()->RequestStart(sapphire_menu::Purchasing);
    // Set before the loop starts, so the first repeat comes a full interval after the request sent
    // directly below.
    _ResumeTimer = ResumeRepeatSeconds;
    StartTask(_WaitResumeResponse(), sapphire_menu::ResumeTask);
    PaymentKitComponent::Instance()->RequestResume();
}

engine::Task SapphireMenu::_WaitResumeResponse()
{
    while (true)
    {
        co_await engine::NextFrame();
        // Held at zero and then reset to the full interval, so time beyond it is not carried over.
        // With an interval of 1 second and frames of 0.4, the timer goes 0.6, 0.2, 0 and the
        // request goes out on the third frame.
        _ResumeTimer = std::max(0.0f, _ResumeTimer - engine::Time::Delta());
        if (_ResumeTimer > 0)
            continue;
        // Asked again once a second while no result has come, not every frame.
        _ResumeTimer = ResumeRepeatSeconds;
        PaymentKitComponent::Instance()->RequestResume();
    }
}

// No loop has to be stopped here, since the repeated requests start only with a yes.
void SapphireMenu::OnAskResumeNo()
{
    sapphire_menu::Cancel();
    _RequestEnd(CanvasType::ASK_RESUME);
    PaymentKitComponent::Instance()->RequestResumeCancel();
}
