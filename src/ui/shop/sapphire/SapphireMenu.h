#pragma once

#include "app/billing/PaymentKitComponent.h"
#include "ui/framework/menu/HudManagerBase.h"

#include <functional>

namespace engine
{
class InputField;
}
class ShopProductStatus;

/// The store that sells sapphires for money: its products, the player's balances, the birth date that the monthly
/// limit needs, an unfinished purchase to resume, and a page for each way a purchase ends.
class SapphireMenu : public HudManagerBase
{
public:
    enum class CanvasType
    {
        ROOT,
        SHOP,
        OWN_SAPPHIRE,
        CONFIRMED,
        CANCELED,
        FAILED,
        FAILED_CHARGE_LIMIT,
        CAUTION,
        AGE,
        AGE_CONFIRM,
        ASK_RESUME,
    };

    static constexpr float ResumeRepeatSeconds = 1;
    static constexpr int EarliestBirthYear = 1900;
    static constexpr int ChargeTutorialId = 22;

    Ref<ShopProductStatus> ShopProductBase;
    Ref<engine::Node> ShopProductRoot;
    Ref<engine::Text> OwnSapphireBuyAmount;
    Ref<engine::Text> OwnSapphireFreeAmount;
    Ref<engine::InputField> AgeYear;
    Ref<engine::InputField> AgeMonth;
    Ref<engine::InputField> AgeDay;
    Ref<engine::Button> AgeDecide;
    Ref<engine::Text> AgeConfirmYear;
    Ref<engine::Text> AgeConfirmMonth;
    Ref<engine::Text> AgeConfirmDay;

    /// Raised as the store closes, whether or not anything was bought, so that the balances shown beneath it can be
    /// read again.
    engine::Event<> OnClose;

    SapphireMenu() : HudManagerBase(CanvasType::ASK_RESUME) {}

    void RequestStart() { RequestStart(nullptr); }
    /// `onBuy` runs once, after the player has acknowledged a completed purchase.
    void RequestStart(std::function<void()> onBuy);
    void RequestEnd();
    void ClearCallback() { _OnBuyCallback = nullptr; }

    /// Whether a birth date of these numbers may be sent: a real day of a year from 1900 to this one.
    static bool IsValidBirthDate(int year, int month, int day);

    void OnBack();
    void OnShopOwnSapphire();
    void OnOwnSapphireBack();
    void OnShopEula();
    void OnShopLaw1();
    void OnShopLaw2();
    void OnCallbackShopBuy(std::string productId);
    void OnConfirmedOk();
    void OnCanceledOk();
    void OnFailedOk();
    void OnFailedChargeLimitOk();
    void OnCautionOk();
    void OnCautionBack();
    void OnAgeInputChangeYear(std::string text);
    void OnAgeInputChangeMonth(std::string text);
    void OnAgeInputChangeDay(std::string text);
    void OnAgeDecide();
    void OnAgeBack();
    void OnAgeConfirmDecide();
    void OnAgeConfirmBack();
    void OnAskResumeYes();
    void OnAskResumeNo();

private:
    using PAYMENT_RESULT = PaymentKitComponent::PAYMENT_RESULT;
    using AGE_RESULT = PaymentKitComponent::AGE_RESULT;

    void _SetupShop();
    void _SetupOwnSapphire();
    void _SetupAge();
    void _UpdateAge();
    void _OpenLegalPage(int linkType);
    void _AcknowledgeResult(CanvasType page);
    bool _RequestPayment();
    void _OnBuyResult(PAYMENT_RESULT result);
    void _OnBuyOwned();
    void _OnAgeResult(AGE_RESULT result);
    engine::Task _OnBuyResultCo(PAYMENT_RESULT result);
    engine::Task _UpdateSapphire();
    engine::Task _OpenResultPage(CanvasType page);
    engine::Task _WaitResumeResponse();

    std::string _SelectedProduct;
    int _AgeYear = 0;
    int _AgeMonth = 0;
    int _AgeDay = 0;
    std::function<void()> _OnBuyCallback;
    float _ResumeTimer = 0;
};
