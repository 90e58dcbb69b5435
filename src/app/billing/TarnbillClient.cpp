/*
 * Passes the game's account requests to the billing library in two layers. The static Client
 * writes a billing log record and then forwards to the client held by PaymentObserver, which must
 * exist by then. TarnbillAndroidClient turns strings, lists and records into the pointers and
 * counts that the library's C functions take. The access token is forwarded but not added to the
 * log records.
 */
#include "app/billing/TarnbillClient.h"

#include "app/billing/BillingLog.h"
#include "app/billing/PaymentObserver.h"
#include "app/kits/PretendStore.h"

namespace orsk::tarnbill
{
namespace tarnbill_client
{

// Gives one native record for each input in the same order, so the source list's length is also
// the length of the result.
template <class Record>
std::vector<typename Record::Native> ToNative(const std::vector<Record>& records)
{
    std::vector<typename Record::Native> natives;
    for (const Record& record : records)
        natives.push_back(record.ToNative());
    return natives;
}

SendLog::LogData RecordOf(const std::string& key, const std::string& value)
{
    SendLog::LogData record;
    record.Add(key, value);
    return record;
}

} // namespace tarnbill_client

void TarnbillAndroidClient::SetUserAgent(const std::string& userAgent)
{
    TARNBILL_setUserAgent(userAgent.c_str());
}

void TarnbillAndroidClient::SendAge(const std::string& url, const std::string& token, int year, int month, int day)
{
    TARNBILL_sendAge(url.c_str(), token.c_str(), year, month, day);
}

void TarnbillAndroidClient::SendChargeLimit(const std::string& url, const std::string& token,
                                            const std::string& currency, const std::vector<double>& prices)
{
    // A bare pointer carries no length, so the count must come from the same vector as the data.
    TARNBILL_sendChargeLimit(url.c_str(), token.c_str(), currency.c_str(), prices.data(),
                             static_cast<int32_t>(prices.size()));
}

void TarnbillAndroidClient::SendVerify(const std::string& url, const std::string& token,
                                       const Payment::PurchaseContainer& purchase,
                                       const std::vector<Payment::Product>& products)
{
    // A named local, because the call below needs its address.
    const native::MetaPurchase meta = purchase.Meta.ToNative();
    // The two converted vectors are temporaries that live until this whole call has returned.
    // Taking data() into a variable beforehand would leave it pointing at freed memory. With 2
    // purchases and 30 products the counts passed are 2 and 30.
    TARNBILL_sendVerify(url.c_str(), token.c_str(), &meta, tarnbill_client::ToNative(purchase.Contents).data(),
                        purchase.Length(), tarnbill_client::ToNative(products).data(),
                        static_cast<int32_t>(products.size()));
}

void Client::SetUserAgent(const std::string& userAgent)
{
    billing_log::Post(tarnbill_client::RecordOf("user_agent", userAgent), "tarnbill", "SetUserAgent");
    Payment::PaymentObserver::tarnbill->SetUserAgent(userAgent);
}

void Client::SendAge(const std::string& url, const std::string& token, int year, int month, int day)
{
    billing_log::Post(tarnbill_client::RecordOf("url", url), "tarnbill", "SendAge");
    Payment::PaymentObserver::tarnbill->SendAge(url, token, year, month, day);
}

void Client::SendChargeLimit(const std::string& url, const std::string& token, const std::string& currency,
                             const std::vector<double>& prices)
{
    SendLog::LogData record = tarnbill_client::RecordOf("url", url);
    record.Add("currency", currency);
    // The index keeps the keys apart: two prices are recorded as price_0 and price_1.
    for (size_t index = 0; index < prices.size(); ++index)
        record.Add("price_" + std::to_string(index), engine::Format("{}", prices[index]));
    billing_log::Post(record, "tarnbill", "SendChargeLimit");
    Payment::PaymentObserver::tarnbill->SendChargeLimit(url, token, currency, prices);
}

void Client::SendVerify(const std::string& url, const std::string& token, const Payment::PurchaseContainer& purchase,
                        const std::vector<Payment::Product>& products)
{
    SendLog::LogData record = tarnbill_client::RecordOf("url", url);
    // Purchases and products share one record with the url, so a single entry shows all that was
    // sent for checking.
    billing_log::AddPurchases(record, purchase.Contents);
    billing_log::AddProducts(record, products);
    billing_log::Post(record, "tarnbill", "SendVerify");
    Payment::PaymentObserver::tarnbill->SendVerify(url, token, purchase, products);
}

} // namespace orsk::tarnbill
