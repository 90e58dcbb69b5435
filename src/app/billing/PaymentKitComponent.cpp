/*
 * Drives the in-app store through one variable, _State, which the store's events move on and which
 * decides whether a new purchase is let in. Initialize connects, OnFrame asks for the product
 * details once the master data is there, and their arrival makes the component Ready. A purchase
 * is then a chain of answers: RequestPayment asks for the charge limit, OnChargeLimitResponse
 * opens the store, OnPurchaseSucceeded sends the receipts for checking, and OnVerifyResponse
 * closes it. The payment callback is called only from EndPurchase.
 */
#include "app/billing/PaymentKitComponent.h"

#include "app/bridge/Analytics.h"
#include "app/bridge/DeviceKit.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/ShopTables.h"
#include "net/api/NewAuthSystem.h"
#include "net/api/PacketSystem.h"

#include <algorithm>

using orsk::Payment::PaymentKit;

REFLECT(PaymentKitComponent, engine::Component, FIELDS(StorePublicKey));

namespace payment_kit_component
{

// The one reason code that OnChargeLimitResponse reports as FAILD_BY_AGE_INFO_INVALID; other
// errors end as FAILD.
constexpr const char* BirthDateMissing = "AGE000";

std::string ChargeUrl()
{
    return PacketSystem::Instance()->RuntimeUrlBase() + "/api/charge";
}

// Refers to the live member of NewAuthSystem, so each request carries the token that is current
// when it is sent.
const std::string& Token()
{
    return NewAuthSystem::Instance()->AccessToken;
}

// Serves map keys as well as log lines, so storing and looking up a product treat an absent id
// alike, as empty text.
std::string Shown(const orsk::Payment::Text& text)
{
    return text.value_or("");
}

// The pointer leads into Products and dies when OnUpdateProductDetails clears the map, so use it
// at once and don't store it. It is nullptr for an id the store did not list.
const orsk::Payment::Product* FindProduct(const orsk::Payment::Text& id)
{
    const auto found = PaymentKitComponent::Products.find(Shown(id));
    return found != PaymentKitComponent::Products.end() ? &found->second : nullptr;
}

} // namespace payment_kit_component

void PaymentKitComponent::Initialize()
{
    // Without a valid token the state stays None, so a later call can still start the set-up. In
    // any other state, Error included, the call does nothing.
    if (_State != SETUP_STATE::None || !NewAuthSystem::Instance()->IsTokenValid())
        return;
    // Both listeners are in place before InitAndroid, because PaymentObserver drops an event that
    // finds no listener.
    PaymentKit::EventListener = this;
    orsk::tarnbill::Client::Listener = this;
    // Goes through PaymentObserver::tarnbill, so the observer's OnCreated must have run before
    // this.
    orsk::tarnbill::Client::SetUserAgent(DeviceKit::Sys::GetUserAgent());
    PaymentKit::InitAndroid(StorePublicKey);
    _State = SETUP_STATE::Initialize_1;
}

void PaymentKitComponent::OnDestroyed()
{
    // Each pointer is cleared only if it still names this object, so a listener that has since
    // taken its place stays registered.
    if (PaymentKit::EventListener == this)
        PaymentKit::EventListener = nullptr;
    if (orsk::tarnbill::Client::Listener == this)
        orsk::tarnbill::Client::Listener = nullptr;
}

void PaymentKitComponent::OnSetupSucceeded(const std::string& message)
{
    Log::Info("OnSetupSucceeded {}", message);
    // The products are not requested here, since the master data that names them may not be ready;
    // OnFrame waits for both.
    _State = SETUP_STATE::Initialize_2;
}

void PaymentKitComponent::OnSetupFailed(const std::string&)
{
    Log::Error("OnSetupFailed");
    _State = SETUP_STATE::Error;
}

void PaymentKitComponent::OnFrame()
{
    // Checked every frame, but the body runs once per set-up, because it leaves Initialize_2 at
    // its end.
    if (_State != SETUP_STATE::Initialize_2 || !MasterDataSystem::Instance()->IsReady())
        return;
    std::vector<std::string> ids;
    for (const auto& row : MasterDataSystem::Instance()->ShopSapphire())
    {
        // Rows for other platforms are left out, so the store is asked only for ids of its own.
        if (row->platform == "android")
            ids.push_back(row->product_id);
    }
    Log::Info("RequestProductDetail : {}", ids.size());
    for (const std::string& id : ids)
        Log::Info("{}", id);
    PaymentKit::RequestProductDetails(ids);
    _State = SETUP_STATE::Initialize_3;
}

void PaymentKitComponent::OnUpdateProductDetails(const orsk::Payment::ProductContainer& products)
{
    using payment_kit_component::Shown;
    Log::Info("OnUpdateProductDetails {}", products.Length());
    // Products and _ProductOrder are emptied and refilled together; OnPurchaseSucceeded relies on
    // every id in the order having an entry in the map.
    Products.clear();
    _ProductOrder.clear();
    for (int index = 0; index < products.Length(); ++index)
    {
        const orsk::Payment::Product& product = products.Item(index);
        // The flag is true only for a new id. For the ids a, b, a the order becomes a, b, while
        // the entry for a holds the details that came last.
        if (Products.insert_or_assign(Shown(product.id), product).second)
            _ProductOrder.push_back(Shown(product.id));
        Log::Info("[{}] product.id: {} Price {} LocalizedPrice {} Currency {}", index, Shown(product.id), product.price,
                  Shown(product.localizedPrice), Shown(product.currency));
    }
    // An empty list leads to Ready too; RequestPayment then refuses every id because FindProduct
    // finds nothing.
    _State = SETUP_STATE::Ready;
}

void PaymentKitComponent::OnQueryInventoryFailed(const std::string& message)
{
    Log::Error("OnQueryInventoryFailed {}", message);
    _State = SETUP_STATE::Error;
}

bool PaymentKitComponent::RequestPayment(std::function<void(PAYMENT_RESULT)> onPayment, std::function<void()> onOwned,
                                         const std::string& productId)
{
    using namespace payment_kit_component;
    Log::Info("Request Payment Start");
    // The first failing check gives the message, so a missing handler is logged even if the token
    // is invalid as well. The IsReady check also refuses a second purchase while one is
    // Processing.
    const char* refusal = !onPayment ? "Request Payment is failed by invalid result handler."
                          : !NewAuthSystem::Instance()->IsTokenValid() ? "Payment request is canceled by Invalid Token."
                          : !IsReady() ? "Payment request is canceled by None Initialized."
                                       : nullptr;
    if (refusal)
        Log::Error("{}", refusal);
    const orsk::Payment::Product* product = FindProduct(productId);
    if (refusal || !product)
        return false;

    // Only now, so that a refused request cannot take over the running purchase's result.
    _CallbackOnPaymentEnd = std::move(onPayment);
    _CallbackOnOwned = std::move(onOwned);
    // Until the state is Ready again, RequestPayment refuses and OnApplicationResumed asks for no
    // redelivery.
    _State = SETUP_STATE::Processing;
    // Kept in a member because the store is opened later, from OnChargeLimitResponse, whose answer
    // is not asked for the product id.
    purchasingProductId = productId;
    Log::Info("product {} Currency {} Price {} LocalizedPrice {}", productId, Shown(product->currency), product->price,
              Shown(product->localizedPrice));
    // The limit is asked for this product's price alone, as a list of one.
    orsk::tarnbill::Client::SendChargeLimit(ChargeUrl(), Token(), Shown(product->currency), {product->price});
    return true;
}

void PaymentKitComponent::OnChargeLimitResponse(const orsk::tarnbill::ChargeLimitResponse& response)
{
    using namespace payment_kit_component;
    Log::Info("*** OnChargeLimitResponse ***");
    const orsk::tarnbill::TARNBILLError& error = response.Meta.error;
    if (error.isError && error.reasons == BirthDateMissing)
    {
        Log::Info("Please Age Check");
        Log::Info("年齢登録をして下さい {}", Shown(error.reasons));
        EndPurchase(PAYMENT_RESULT::FAILD_BY_AGE_INFO_INVALID);
    }
    else if (error.isError)
    {
        Log::Info("{}", Shown(error.reasons));
        EndPurchase(PAYMENT_RESULT::FAILD);
    }
    else if (std::ranges::any_of(response.Contents, &orsk::tarnbill::ChargeLimit::active))
    {
        Log::Info("response.Contents {}", response.Length());
        for (const orsk::tarnbill::ChargeLimit& limit : response.Contents)
            Log::Info("[[[ {} {} ]]]", limit.active, limit.price);
        // One active entry is enough: inactive, active goes on to the store. The state stays
        // Processing, as the purchase is still open.
        PaymentKit::StartPayment(purchasingProductId);
    }
    else
    {
        Log::Info("月の課金額上限");
        // Reached when no entry is active, which includes an answer with no entries at all.
        EndPurchase(PAYMENT_RESULT::FAILD_BY_CHARGE_LIMIT);
    }
}

// Leaves _State alone and does not repeat the purchase that was refused for want of a birth date;
// the caller requests it again. The date is passed on unchecked.
bool PaymentKitComponent::SendBirthdayInfo(std::function<void(AGE_RESULT)> onAge, int year, int month, int day)
{
    if (!onAge)
    {
        Log::Error("Send Birthday Info is failed by invalid result handler.");
        return false;
    }
    _CallbackOnAgeEnd = std::move(onAge);
    orsk::tarnbill::Client::SendAge(payment_kit_component::ChargeUrl(), payment_kit_component::Token(), year, month,
                                    day);
    return true;
}

void PaymentKitComponent::OnAgeResponse(const orsk::tarnbill::AgeResponse& response)
{
    Log::Info("*** OnAgeResponse ***");
    const orsk::tarnbill::TARNBILLError& error = response.Meta.error;
    if (error.isError)
        Log::Info("{} statusCode {}", payment_kit_component::Shown(error.reasons), error.statusCode);
    else
        Log::Info("年齢登録 Complete");
    // Called through a copy, so that the callback may call SendBirthdayInfo again and replace the
    // member while it runs.
    if (const auto callback = _CallbackOnAgeEnd)
        callback(error.isError ? AGE_RESULT::FAILD : AGE_RESULT::SUCCEED);
}

void PaymentKitComponent::OnPurchaseFailed(const std::string& message)
{
    Log::Info("*** OnPurchaseFailed *** {}", message);
    EndPurchase(PAYMENT_RESULT::FAILD);
}

void PaymentKitComponent::OnPurchaseCanceled(const std::string& message)
{
    Log::Info("*** OnPurchaseCanceled *** {}", message);
    EndPurchase(PAYMENT_RESULT::CANCELED);
}

// Not an end of the purchase: the state stays Processing and the payment callback stays in place
// for the result of a resume.
void PaymentKitComponent::OnPurchaseAlreadyOwned(const std::string& message)
{
    Log::Info("*** OnPurchaseAlreadyOwned *** {}", message);
    if (const auto callback = _CallbackOnOwned)
        callback();
}

void PaymentKitComponent::OnPurchaseDeferred(const std::string& productId)
{
    Log::Info("*** OnPurchaseDeferred *** {}", productId);
}

// Changes neither the state nor a callback; the purchase's result comes from EndPurchase.
void PaymentKitComponent::OnPurchaseFinished(bool isSuccess)
{
    Log::Info("*** OnPurchaseFinished: {} ***", isSuccess);
}

// Also receives what ResumePayment delivers again, so there may be several purchases, and none
// need have been requested in this session. No success is reported before the server has answered.
void PaymentKitComponent::OnPurchaseSucceeded(const orsk::Payment::PurchaseContainer& purchases)
{
    using namespace payment_kit_component;
    Log::Info("*** OnPurchaseSucceeded ***");
    for (int index = 0; index < purchases.Length(); ++index)
    {
        const orsk::Payment::Purchase& purchase = purchases.Item(index);
        // May be null for a purchase whose product is not listed; the log line then leaves out
        // price and currency.
        const orsk::Payment::Product* product = FindProduct(purchase.productId);
        Log::Info("[{}] orderID {} productID {}{}", index, Shown(purchase.orderId), Shown(purchase.productId),
                  product ? engine::Format(" Price {} currency {}", product->price, Shown(product->currency)) : "");
    }

    Log::Info("*** SendVerify ***");
    std::vector<orsk::Payment::Product> products;
    // Follows _ProductOrder because Products, a std::map, would give the ids sorted: a store order
    // of b, a would be sent as a, b.
    for (const std::string& id : _ProductOrder)
    {
        products.push_back(Products.at(id));
        Log::Info("{} {} {}", id, products.back().price, Shown(products.back().currency));
    }
    // The whole product list goes along, not just the products that were bought.
    orsk::tarnbill::Client::SendVerify(ChargeUrl(), Token(), purchases, products);
}

void PaymentKitComponent::OnVerifyResponse(const orsk::tarnbill::VerifyResponse& response)
{
    using payment_kit_component::Shown;
    if (!response.Meta.error.isError)
    {
        ReportVerified(response);
        EndPurchase(PAYMENT_RESULT::SUCCEED);
        return;
    }
    Log::Warning("*** OnVerifyResponse: {}", Shown(response.Meta.error.reasons));
    for (const orsk::tarnbill::Verify& refused : response.Contents)
    {
        Log::Warning("Force Finish : orderId {0}, productId {1} ", Shown(refused.orderId), Shown(refused.productId));
        // A finished order is no longer among those that ResumePayment delivers again. An error
        // without Contents finishes nothing here, so its orders stay open for the next resume.
        PaymentKit::FinishPaymentTransaction(Shown(refused.orderId));
    }
    EndPurchase(PAYMENT_RESULT::FAILD);
}

void PaymentKitComponent::ReportVerified(const orsk::tarnbill::VerifyResponse& response)
{
    using namespace payment_kit_component;
    const orsk::tarnbill::MetaVerify& coins = response.Meta;
    Log::Info(
        "*** OnVerifyResponse:\n    current free coin: {}\n    current paid coin: {}\n    additional free coin: {}\n"
        "    additional paid coin: {}",
        coins.CurrentFreeCoin, coins.CurrentPaidCoin, coins.AdditionalFreeCoin, coins.AdditionalPaidCoin);
    for (int index = 0; index < response.Length(); ++index)
    {
        const orsk::tarnbill::Verify& verified = response.Item(index);
        Log::Info("[{}] orderId {} productId {}", index, Shown(verified.orderId), Shown(verified.productId));
        // A verified product that is not listed is logged above but not tracked, since its price
        // and currency are unknown here.
        if (const orsk::Payment::Product* product = FindProduct(verified.productId))
            Analytics::TrackPurchase(Shown(product->id), product->price, Shown(product->currency));
    }
}

void PaymentKitComponent::EndPurchase(PAYMENT_RESULT result)
{
    // Set before the callback, or a purchase started from inside it would be refused by IsReady. A
    // purchase resumed before any RequestPayment has no callback, hence the check below.
    _State = SETUP_STATE::Ready;
    // A copy: the callback may start the next purchase.
    if (const auto callback = _CallbackOnPaymentEnd)
        callback(result);
}

// Does not change the state; a redelivered purchase passes through OnPurchaseSucceeded and the
// server's check like a new one.
void PaymentKitComponent::RequestResume()
{
    Log::Info("Request Resume Start");
    PaymentKit::ResumePayment();
}

void PaymentKitComponent::RequestResumeCancel()
{
    Log::Info("Request Resume Cancel");
    // Frees the component for the next purchase without calling the payment callback, so whoever
    // cancels must treat the purchase as ended.
    _State = SETUP_STATE::Ready;
}

void PaymentKitComponent::OnApplicationResumed()
{
    // Coming back to the app during set-up or in the middle of a purchase asks for nothing.
    if (IsReady())
        PaymentKit::ResumePayment();
}
