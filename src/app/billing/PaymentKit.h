#pragma once

#include "app/billing/BillingRecords.h"

namespace orsk::Payment
{

/// Hears how the store's operations end.
class IPaymentListener
{
public:
    virtual ~IPaymentListener() = default;
    virtual void OnSetupSucceeded(const std::string& message) = 0;
    virtual void OnSetupFailed(const std::string& message) = 0;
    virtual void OnQueryInventoryFailed(const std::string& message) = 0;
    virtual void OnUpdateProductDetails(const ProductContainer& products) = 0;
    virtual void OnPurchaseFailed(const std::string& message) = 0;
    virtual void OnPurchaseCanceled(const std::string& message) = 0;
    virtual void OnPurchaseAlreadyOwned(const std::string& message) = 0;
    virtual void OnPurchaseSucceeded(const PurchaseContainer& purchase) = 0;
    virtual void OnPurchaseDeferred(const std::string& productId) = 0;
    virtual void OnPurchaseFinished(bool isSuccess) = 0;
};

/// A platform's way into the billing library.
class AbstractPayment
{
public:
    virtual ~AbstractPayment() = default;
    virtual void SetEventListenerName(const std::string& name) = 0;
    virtual void RequestProductDetails(const std::vector<std::string>& productIds) = 0;
    virtual void StartPayment(const std::string& productId) = 0;
    virtual void ResumePayment() = 0;
    virtual void FinishedPaymentTransaction(const std::string& orderId) = 0;
};

/// Calls the library's entry points.
class PaymentAndroid : public AbstractPayment
{
public:
    void Init(const std::string& publicKey);
    void InitWithResourceId(const std::string& resourceId);
    void SetEventListenerName(const std::string& name) override;
    void RequestProductDetails(const std::vector<std::string>& productIds) override;
    void StartPayment(const std::string& productId) override;
    void ResumePayment() override;
    void FinishedPaymentTransaction(const std::string& orderId) override;
};

/// The game's front to the store. Every operation returns at once and ends in an event for the listener.
class PaymentKit
{
public:
    /// A listener takes itself out before it goes.
    static inline IPaymentListener* EventListener = nullptr;

    static void InitAndroid(const std::string& publicKey);
    /// Not called yet: the store's set-up on an Android build would call this.
    static void InitAndroidWithResourceId(const std::string& resourceId);
    /// Not called yet: the store's set-up on an iOS build would call this.
    static void InitIOS();
    static void RequestProductDetails(const std::vector<std::string>& productIds);
    static void StartPayment(const std::string& productId);
    /// Has the purchases that were bought but never finished delivered again.
    static void ResumePayment();
    static void FinishPaymentTransaction(const std::string& orderId);

private:
    static bool IsSetUp();
};

} // namespace orsk::Payment
