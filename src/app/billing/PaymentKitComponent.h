#pragma once

#include "app/billing/PaymentKit.h"
#include "app/billing/TarnbillClient.h"
#include "core/Singleton.h"

#include <map>

/// Buys sapphires, one purchase at a time: the monthly limit, the store, then the server's check of the receipt.
/// It shows nothing itself.
class PaymentKitComponent : public Singleton<PaymentKitComponent>,
                            private orsk::Payment::IPaymentListener,
                            private orsk::tarnbill::ITarnbillListener
{
public:
    enum class SETUP_STATE
    {
        None,
        Initialize_1, ///< Connecting to the store.
        Initialize_2, ///< Waiting for the master data.
        Initialize_3, ///< Waiting for the products' details.
        Ready,
        Processing,
        Error,
    };

    enum class PAYMENT_RESULT
    {
        SUCCEED,
        FAILD_BY_AGE_INFO_INVALID, ///< The player must register a birth date first.
        FAILD_BY_CHARGE_LIMIT,
        FAILD,
        CANCELED,
    };

    enum class AGE_RESULT
    {
        SUCCEED,
        FAILD,
    };

    static constexpr bool NeedAgeCheck = true;
    /// The store's details, by product id.
    static inline std::map<std::string, orsk::Payment::Product> Products;

    /// The key with which the billing library checks the store's signatures.
    std::string StorePublicKey;

    bool IsReady() const { return _State == SETUP_STATE::Ready; }
    /// Not called yet: a purchase screen that waits on the store would ask this.
    bool IsProcessing() const { return _State == SETUP_STATE::Processing; }
    bool IsError() const { return _State == SETUP_STATE::Error; }

    /// Needs a valid access token; ends in IsReady or IsError.
    void Initialize();
    /// False when refused, and then no callback follows. After `onOwned`, answer with RequestResume or its cancel.
    bool RequestPayment(std::function<void(PAYMENT_RESULT)> onPayment, std::function<void()> onOwned,
                        const std::string& productId);
    bool SendBirthdayInfo(std::function<void(AGE_RESULT)> onAge, int year, int month, int day);
    void RequestResume();
    void RequestResumeCancel();
    void OnApplicationResumed();

protected:
    void OnFrame() override;
    void OnDestroyed() override;

private:
    void OnSetupSucceeded(const std::string& message) override;
    void OnSetupFailed(const std::string& message) override;
    void OnQueryInventoryFailed(const std::string& message) override;
    void OnUpdateProductDetails(const orsk::Payment::ProductContainer& products) override;
    void OnPurchaseFailed(const std::string& message) override;
    void OnPurchaseCanceled(const std::string& message) override;
    void OnPurchaseAlreadyOwned(const std::string& message) override;
    void OnPurchaseSucceeded(const orsk::Payment::PurchaseContainer& purchases) override;
    void OnPurchaseDeferred(const std::string& productId) override;
    void OnPurchaseFinished(bool isSuccess) override;
    void OnAgeResponse(const orsk::tarnbill::AgeResponse& response) override;
    void OnChargeLimitResponse(const orsk::tarnbill::ChargeLimitResponse& response) override;
    void OnVerifyResponse(const orsk::tarnbill::VerifyResponse& response) override;

    static void ReportVerified(const orsk::tarnbill::VerifyResponse& response);
    void EndPurchase(PAYMENT_RESULT result);

    SETUP_STATE _State = SETUP_STATE::None;
    std::string purchasingProductId;
    /// The ids of Products in the store's order.
    std::vector<std::string> _ProductOrder;
    std::function<void(PAYMENT_RESULT)> _CallbackOnPaymentEnd;
    std::function<void()> _CallbackOnOwned;
    std::function<void(AGE_RESULT)> _CallbackOnAgeEnd;
};
