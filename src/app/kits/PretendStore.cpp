#include "app/kits/PretendStore.h"

#include "app/kits/KitMessages.h"
#include "app/kits/KitStorage.h"
#include "app/kits/ResultBlock.h"
#include "engine/net/HttpRequest.h"
#include "engine/platform/TextFormat.h"
#include "engine/scene/Frame.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/ShopTables.h"
#include "net/api/records/ChargeRecords.h"
#include "net/api/records/StoreReceipt.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/Dialog.h"

#include <list>

namespace pretend_store
{

namespace native = orsk::native;

constexpr const char* OrderBook = "store_orders";
constexpr int TimeoutSeconds = 10;
constexpr int32_t CreditedOnce = 1;
constexpr int32_t CreditedBefore = 2;

std::string listener;
std::string userAgent;
// Where the store sells and the account to order for, as the game server told with the last charge limit, which always
// comes before a purchase.
api::ChargeStore store;

void Tell(const char* event, const std::string& text)
{
    kit_messages::Send(listener, event, text);
}

template <class Block>
void Deliver(const char* event, Block& block)
{
    Tell(event, engine::Format("{:x}", reinterpret_cast<uintptr_t>(block.Release())));
}

Shared<MasterDataShopProductRow> FindProduct(const std::string& productId)
{
    for (const auto& row : MasterDataSystem::Instance()->ShopSapphire())
    {
        if (row->product_id == productId)
            return row;
    }
    return nullptr;
}

/// The orders bought and not yet finished, kept across runs so that a crash loses none.
std::vector<api::ChargePurchase> OpenOrders()
{
    std::vector<api::ChargePurchase> orders;
    engine::FromJson(kit_storage::Read(OrderBook), orders);
    return orders;
}

void DeliverOrders(const std::vector<api::ChargePurchase>& orders)
{
    ResultBlock<native::MetaPurchase, native::Purchase> block;
    for (const api::ChargePurchase& order : orders)
        block.Contents.push_back({block.Text(order.order_id), block.Text(order.product_id), block.Text(order.data),
                                  block.Text(order.signature)});
    Deliver("__PaymentKit__OnPurchaseSucceeded", block);
}

/// How the game server or the store answered.
template <class Record>
struct Answer
{
    Record Reply;
    int Status = 0;
    /// Empty on success.
    std::string Error;
    /// The server itself said no, so asking again would not help.
    bool IsRefusal = false;

    template <class Block>
    native::TARNBILLError ErrorIn(Block& block) const
    {
        return {Error.empty() ? nullptr : block.Text(Error), Status, !Error.empty()};
    }
};

using ChargeAnswer = Answer<api::ChargeReply>;

struct Exchange
{
    std::unique_ptr<engine::HttpRequest> Request;
    std::function<void(const engine::HttpRequest&)> OnDone;
};

std::list<Exchange> exchanges;

template <class Reply>
Answer<Reply> ReadAnswer(const engine::HttpRequest& request)
{
    constexpr int Unauthorized = 401;
    constexpr int FirstServerFault = 500;
    const engine::Json body = engine::Json::Parse(request.Body()).value_or(nullptr);
    Answer<Reply> answer{.Status = request.Status(), .Error = request.Error()};
    if (body["is_error"].AsBool())
    {
        answer.Error = body["code"].AsString().empty() ? "Unknown" : body["code"].AsString();
        answer.IsRefusal =
            answer.Status != Unauthorized && answer.Status < FirstServerFault && answer.Error != "MNT999";
    }
    else if (answer.Error.empty() && !body.IsObject())
    {
        answer.Error = "Unknown";
    }
    engine::FromJson(body, answer.Reply);
    return answer;
}

template <class Reply, class Send>
void Post(const std::string& url, const Send& body, engine::HttpHeaders headers,
          std::function<void(const Answer<Reply>&)> onAnswer)
{
    headers.insert(headers.end(), {{"Content-Type", "application/json"}, {"User-Agent", userAgent}});
    exchanges.push_back(
        {std::make_unique<engine::HttpRequest>(url, engine::ToJson(body).Dump(), headers, TimeoutSeconds),
         [onAnswer = std::move(onAnswer)](const engine::HttpRequest& request) {
             onAnswer(ReadAnswer<Reply>(request));
         }});
}

void Ask(const char* url, const char* token, const api::ChargeSend& body,
         std::function<void(const ChargeAnswer&)> onAnswer)
{
    Post<api::ChargeReply>(url, body, {{"Authorization", std::string("velmar ") + token}}, std::move(onAnswer));
}

/// Orders the product from the store, which answers with its signed receipt. The store keeps nothing; the order stays
/// here, as a platform's store keeps it on the device, until the game finishes it.
void Sell(const std::string& productId)
{
    if (store.url.empty())
        return Tell("__PaymentKit__OnPurchaseFailed", "the store is not known");
    Post<api::ChargePurchase>(store.url + "/api/order", api::StoreOrderSend{store.account, productId}, {},
                              [](const Answer<api::ChargePurchase>& answer) {
                                  if (!answer.Error.empty() || answer.Reply.order_id.empty())
                                      return Tell("__PaymentKit__OnPurchaseFailed", "the store sold nothing");
                                  std::vector<api::ChargePurchase> orders = OpenOrders();
                                  orders.push_back(answer.Reply);
                                  kit_storage::Write(OrderBook, engine::ToJson(orders));
                                  DeliverOrders({answer.Reply});
                              });
}

void CollectAnswers()
{
    exchanges.remove_if([](const Exchange& exchange) {
        if (exchange.Request->IsDone())
            exchange.OnDone(*exchange.Request);
        return exchange.Request->IsDone();
    });
}

const engine::FrameStep answerStep(engine::Frame::Phase::Input, 0, CollectAnswers);
const engine::FrameStep resetStep(engine::Frame::Phase::Reset, 0, [] { exchanges.clear(); });

void DeliverVerification(const ChargeAnswer& answer, const std::vector<api::ChargePurchase>& asked)
{
    const api::ChargeReply& reply = answer.Reply;
    ResultBlock<native::MetaVerify, native::Verify> block;
    block.MetaRecord = {reply.free_coin, reply.paid_coin, reply.added_free_coin, reply.added_paid_coin,
                        answer.ErrorIn(block)};
    for (const api::ChargeVerify& verified : reply.verified)
    {
        block.Contents.push_back({block.Text(verified.order_id),
                                  block.Text(verified.product_id),
                                  verified.is_duplicated ? CreditedBefore : CreditedOnce,
                                  {}});
        PaymentKit_finishedPaymentTransaction(verified.order_id.c_str());
    }
    // The game finishes what a failed answer lists. After a lost connection the orders must stay, to be resumed.
    if (answer.IsRefusal)
    {
        for (const api::ChargePurchase& order : asked)
            block.Contents.push_back({block.Text(order.order_id), block.Text(order.product_id), 0, {}});
    }
    Deliver("__TARNBILL__OnVerifyResponse", block);
}

} // namespace pretend_store

void PaymentKit_initAndroid(const char*)
{
    pretend_store::Tell("__PaymentKit__OnSetupSucceeded", "pretend store");
}

void PaymentKit_initAndroidWithResourceId(const char* resourceId)
{
    PaymentKit_initAndroid(resourceId);
}

void PaymentKit_setEventListenerName(const char* name)
{
    pretend_store::listener = name;
}

void PaymentKit_requestProductDetails(const char* const* productIds, int32_t length)
{
    ResultBlock<orsk::native::MetaProduct, orsk::native::Product> block;
    for (int32_t index = 0; index < length; ++index)
    {
        if (const auto row = pretend_store::FindProduct(productIds[index]))
        {
            block.Contents.push_back({block.Text(row->product_id), block.Text(row->name), block.Text(row->description),
                                      block.Text(engine::FormatText("¥{0:#,0}", row->price)), block.Text("JPY"),
                                      static_cast<double>(row->price)});
        }
    }
    pretend_store::Deliver("__PaymentKit__OnUpdateProductDetails", block);
}

void PaymentKit_startPayment(const char* productId)
{
    using namespace pretend_store;
    const auto row = FindProduct(productId);
    if (!row)
    {
        Tell("__PaymentKit__OnPurchaseFailed", "unknown product");
    }
    else if (std::ranges::count(OpenOrders(), row->product_id, &api::ChargePurchase::product_id) > 0)
    {
        Tell("__PaymentKit__OnPurchaseAlreadyOwned", row->product_id);
    }
    else
    {
        CommonHudManager::Instance()->Dialog()->RequestStart(
            row->name + "を受け取りますか？\nお試し用のストアなので、料金はかかりません。", true,
            [row] { Sell(row->product_id); }, [] { Tell("__PaymentKit__OnPurchaseCanceled", "declined"); },
            "お試しストア");
    }
}

void PaymentKit_resumePayment()
{
    if (const std::vector<api::ChargePurchase> orders = pretend_store::OpenOrders(); !orders.empty())
        pretend_store::DeliverOrders(orders);
}

void PaymentKit_finishedPaymentTransaction(const char* orderId)
{
    std::vector<api::ChargePurchase> orders = pretend_store::OpenOrders();
    const bool wasOpen =
        std::erase_if(orders, [&](const api::ChargePurchase& order) { return order.order_id == orderId; }) > 0;
    kit_storage::Write(pretend_store::OrderBook, engine::ToJson(orders));
    pretend_store::Tell("__PaymentKit__OnPurchaseFinished", wasOpen ? "success" : "unknown order");
}

void TARNBILL_setUserAgent(const char* userAgent)
{
    pretend_store::userAgent = userAgent;
}

void TARNBILL_sendAge(const char* url, const char* token, int32_t year, int32_t month, int32_t day)
{
    using namespace pretend_store;
    Ask(url, token, {.action = "age", .year = year, .month = month, .day = day}, [](const ChargeAnswer& answer) {
        ResultBlock<native::MetaAge, native::Age> block;
        block.MetaRecord.error = answer.ErrorIn(block);
        Deliver("__TARNBILL__OnAgeResponse", block);
    });
}

void TARNBILL_sendChargeLimit(const char* url, const char* token, const char*, const double* prices, int32_t count)
{
    using namespace pretend_store;
    Ask(url, token, {.action = "limit", .prices = std::vector<int>(prices, prices + count)},
        [](const ChargeAnswer& answer) {
            if (answer.Error.empty())
                store = answer.Reply.store;
            ResultBlock<native::MetaChargeLimit, native::ChargeLimit> block;
            block.MetaRecord = {answer.Reply.age, {}, answer.ErrorIn(block)};
            for (const api::ChargeLimit& limit : answer.Reply.limits)
                block.Contents.push_back({static_cast<double>(limit.price), limit.active, {}});
            Deliver("__TARNBILL__OnChargeLimitResponse", block);
        });
}

void TARNBILL_sendVerify(const char* url, const char* token, const orsk::native::MetaPurchase*,
                         const orsk::native::Purchase* purchases, int32_t purchaseCount, const orsk::native::Product*,
                         int32_t)
{
    using namespace pretend_store;
    std::vector<api::ChargePurchase> orders;
    for (const native::Purchase& purchase : std::span(purchases, purchaseCount))
        orders.push_back(
            {native_text::Copy(purchase.orderId).value_or(""), native_text::Copy(purchase.productId).value_or(""),
             native_text::Copy(purchase.data).value_or(""), native_text::Copy(purchase.androidSignature).value_or("")});
    Ask(url, token, {.action = "verify", .purchases = orders},
        [orders](const ChargeAnswer& answer) { DeliverVerification(answer, orders); });
}
