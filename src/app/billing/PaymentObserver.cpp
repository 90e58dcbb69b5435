/*
 * Turns the billing library's text messages into typed calls on the two registered listeners.
 * Plain messages go straight through TellStore, while results arrive as the address of a memory
 * block, from which a container or response is built first. Product lists and purchases are also
 * written to the billing log on the way. OnCreated sets up the two shared clients through which
 * the game's requests go out, so it has to run before the first request.
 */
#include "app/billing/PaymentObserver.h"

#include "app/billing/BillingLog.h"

using orsk::Payment::PaymentObserver;

REFLECT(PaymentObserver, engine::Component,
        METHODS(__PaymentKit__OnSetupSucceeded, __PaymentKit__OnSetupFailed, __PaymentKit__OnQueryInventoryFailed,
                __PaymentKit__OnPurchaseFailed, __PaymentKit__OnPurchaseCanceled, __PaymentKit__OnPurchaseAlreadyOwned,
                __PaymentKit__OnPurchaseDeferred, __PaymentKit__OnPurchaseFinished,
                __PaymentKit__OnUpdateProductDetails, __PaymentKit__OnPurchaseSucceeded, __TARNBILL__OnAgeResponse,
                __TARNBILL__OnChargeLimitResponse, __TARNBILL__OnVerifyResponse));

namespace orsk::Payment
{
namespace payment_observer
{

// Reads the text as base 16, so "1f40" becomes address 8000. std::stoull throws if the text has no
// leading hexadecimal digits or the number is too large. The address must belong to a block that
// is still alive in this process.
void* BlockAt(const std::string& hexAddress)
{
    return reinterpret_cast<void*>(std::stoull(hexAddress, nullptr, 16));
}

// Takes the listener's method as a member pointer, so one null check serves all store events.
// Without a listener the event is dropped, not kept for later.
template <class Method, class Argument>
void TellStore(Method method, const Argument& argument)
{
    if (PaymentKit::EventListener)
        (PaymentKit::EventListener->*method)(argument);
}

// The response type is deduced from the listener's method, so naming the method also selects how
// the block is read.
template <class Response>
void TellAccount(void (orsk::tarnbill::ITarnbillListener::*method)(const Response&), const std::string& address)
{
    // Built even if nobody listens. It lives only until this function returns, so a listener must
    // copy what it wants to keep.
    const Response response(BlockAt(address));
    if (orsk::tarnbill::Client::Listener)
        (orsk::tarnbill::Client::Listener->*method)(response);
}

} // namespace payment_observer

using orsk::tarnbill::ITarnbillListener;
using payment_observer::TellAccount;
using payment_observer::TellStore;

void PaymentObserver::OnCreated()
{
    payment = New<PaymentAndroid>();
    tarnbill = New<orsk::tarnbill::TarnbillAndroidClient>();
    // The name is read once, here; renaming the node afterwards is not passed on to the library,
    // which addresses its events by it.
    payment->SetEventListenerName(GetNode()->Name);
}

void PaymentObserver::__PaymentKit__OnSetupSucceeded(const std::string& message)
{
    TellStore(&IPaymentListener::OnSetupSucceeded, message);
}
void PaymentObserver::__PaymentKit__OnSetupFailed(const std::string& message)
{
    TellStore(&IPaymentListener::OnSetupFailed, message);
}
void PaymentObserver::__PaymentKit__OnQueryInventoryFailed(const std::string& message)
{
    TellStore(&IPaymentListener::OnQueryInventoryFailed, message);
}
void PaymentObserver::__PaymentKit__OnPurchaseFailed(const std::string& message)
{
    TellStore(&IPaymentListener::OnPurchaseFailed, message);
}
void PaymentObserver::__PaymentKit__OnPurchaseCanceled(const std::string& message)
{
    TellStore(&IPaymentListener::OnPurchaseCanceled, message);
}
void PaymentObserver::__PaymentKit__OnPurchaseAlreadyOwned(const std::string& message)
{
    TellStore(&IPaymentListener::OnPurchaseAlreadyOwned, message);
}
void PaymentObserver::__PaymentKit__OnPurchaseDeferred(const std::string& productId)
{
    TellStore(&IPaymentListener::OnPurchaseDeferred, productId);
}
void PaymentObserver::__PaymentKit__OnPurchaseFinished(const std::string& outcome)
{
    // Only the exact text "success" counts as true; "Success" or an empty text gives false.
    TellStore(&IPaymentListener::OnPurchaseFinished, outcome == "success");
}

void PaymentObserver::__PaymentKit__OnUpdateProductDetails(const std::string& address)
{
    const ProductContainer products(payment_observer::BlockAt(address));
    SendLog::LogData record;
    billing_log::AddProducts(record, products.Contents);
    // Logged before the listener is told, so the record is written even when there is no listener.
    billing_log::Post(record, "payment", "onupdateproductdetails");
    TellStore(&IPaymentListener::OnUpdateProductDetails, products);
}

void PaymentObserver::__PaymentKit__OnPurchaseSucceeded(const std::string& address)
{
    const PurchaseContainer purchases(payment_observer::BlockAt(address));
    SendLog::LogData record;
    billing_log::AddPurchases(record, purchases.Contents);
    billing_log::Post(record, "payment", "onpurchasesucceeded");
    // The listener gets a reference to a local container, valid only during this call.
    TellStore(&IPaymentListener::OnPurchaseSucceeded, purchases);
}

void PaymentObserver::__TARNBILL__OnAgeResponse(const std::string& address)
{
    TellAccount(&ITarnbillListener::OnAgeResponse, address);
}
void PaymentObserver::__TARNBILL__OnChargeLimitResponse(const std::string& address)
{
    TellAccount(&ITarnbillListener::OnChargeLimitResponse, address);
}
void PaymentObserver::__TARNBILL__OnVerifyResponse(const std::string& address)
{
    TellAccount(&ITarnbillListener::OnVerifyResponse, address);
}

} // namespace orsk::Payment
