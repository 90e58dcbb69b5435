#pragma once

#include "app/billing/PaymentKit.h"
#include "app/billing/TarnbillClient.h"
#include "core/Core.h"

namespace orsk::Payment
{

/// Receives the billing library's events, which are addressed to its node by name, and hands them to the listeners.
class PaymentObserver : public engine::Component
{
public:
    static inline Shared<AbstractPayment> payment;
    static inline Shared<orsk::tarnbill::AbstractTarnbillClient> tarnbill;

    void __PaymentKit__OnSetupSucceeded(const std::string& message);
    void __PaymentKit__OnSetupFailed(const std::string& message);
    void __PaymentKit__OnQueryInventoryFailed(const std::string& message);
    void __PaymentKit__OnPurchaseFailed(const std::string& message);
    void __PaymentKit__OnPurchaseCanceled(const std::string& message);
    void __PaymentKit__OnPurchaseAlreadyOwned(const std::string& message);
    void __PaymentKit__OnPurchaseDeferred(const std::string& productId);
    void __PaymentKit__OnPurchaseFinished(const std::string& outcome);

    // These carry the address of a result block, in hexadecimal.
    void __PaymentKit__OnUpdateProductDetails(const std::string& address);
    void __PaymentKit__OnPurchaseSucceeded(const std::string& address);
    void __TARNBILL__OnAgeResponse(const std::string& address);
    void __TARNBILL__OnChargeLimitResponse(const std::string& address);
    void __TARNBILL__OnVerifyResponse(const std::string& address);

protected:
    void OnCreated() override;
};

} // namespace orsk::Payment
