/*
 * Passes billing calls down in two layers. PaymentKit checks that PaymentObserver holds a payment
 * object and forwards to it; PaymentAndroid turns the arguments into C strings for the library's
 * functions. A call made before that object is set logs an error and is dropped, and the caller is
 * not told.
 */
#include "app/billing/PaymentKit.h"

#include "app/billing/PaymentObserver.h"
#include "app/kits/PretendStore.h"

namespace orsk::Payment
{

void PaymentAndroid::Init(const std::string& publicKey)
{
    PaymentKit_initAndroid(publicKey.c_str());
}
void PaymentAndroid::InitWithResourceId(const std::string& resourceId)
{
    PaymentKit_initAndroidWithResourceId(resourceId.c_str());
}
void PaymentAndroid::SetEventListenerName(const std::string& name)
{
    PaymentKit_setEventListenerName(name.c_str());
}

void PaymentAndroid::RequestProductDetails(const std::vector<std::string>& productIds)
{
    // These pointers borrow the text of productIds, and the array itself lasts only until this
    // method returns.
    std::vector<const char*> ids;
    for (const std::string& id : productIds)
        ids.push_back(id.c_str());
    // The closing null is not part of the count: two ids make three entries and a count of 2. With
    // no ids the array still has one entry.
    ids.push_back(nullptr);
    PaymentKit_requestProductDetails(ids.data(), static_cast<int32_t>(productIds.size()));
}

void PaymentAndroid::StartPayment(const std::string& productId)
{
    PaymentKit_startPayment(productId.c_str());
}
void PaymentAndroid::ResumePayment()
{
    PaymentKit_resumePayment();
}
void PaymentAndroid::FinishedPaymentTransaction(const std::string& orderId)
{
    PaymentKit_finishedPaymentTransaction(orderId.c_str());
}

// Logs as well as answers, so the methods below need no error branch of their own.
bool PaymentKit::IsSetUp()
{
    if (!PaymentObserver::payment)
        Log::Error("PaymentKit: Still not be set up");
    return PaymentObserver::payment != nullptr;
}

void PaymentKit::InitAndroid(const std::string& publicKey)
{
    if (IsSetUp())
        PaymentObserver::payment.As<PaymentAndroid>()->Init(publicKey);
}

void PaymentKit::InitAndroidWithResourceId(const std::string& resourceId)
{
    if (IsSetUp())
        PaymentObserver::payment.As<PaymentAndroid>()->InitWithResourceId(resourceId);
}

void PaymentKit::InitIOS()
{
    // Either way this only logs: the missing set-up, or the wrong platform.
    if (IsSetUp())
        Log::Error("PaymentKit: Invalid Runtime Player (Expect {0})", "iOS");
}

void PaymentKit::RequestProductDetails(const std::vector<std::string>& productIds)
{
    if (IsSetUp())
        PaymentObserver::payment->RequestProductDetails(productIds);
}

void PaymentKit::StartPayment(const std::string& productId)
{
    if (IsSetUp())
        PaymentObserver::payment->StartPayment(productId);
}

void PaymentKit::ResumePayment()
{
    if (IsSetUp())
        PaymentObserver::payment->ResumePayment();
}

void PaymentKit::FinishPaymentTransaction(const std::string& orderId)
{
    // Takes the order id of a purchase, not the product id that StartPayment takes.
    if (IsSetUp())
        PaymentObserver::payment->FinishedPaymentTransaction(orderId);
}

} // namespace orsk::Payment
