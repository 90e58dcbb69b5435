/*
 * Flattens lists of products and purchases into the flat keys of a log record, and posts the
 * record under a billing tag. The caller fills a record with the Add functions first and then
 * hands it to Post.
 */
#include "app/billing/BillingLog.h"

#include "engine/object/Log.h"

namespace orsk::billing_log
{

void AddProducts(SendLog::LogData& record, const std::vector<Payment::Product>& products)
{
    for (size_t index = 0; index < products.size(); ++index)
    {
        const Payment::Product& product = products[index];
        // The position keeps the keys of different products apart, counted from 0: the second
        // product's id goes under "id_1". An empty list adds nothing.
        const std::string number = std::to_string(index);
        record.Add("id_" + number, product.id);
        record.Add("localized_title_" + number, product.localizedTitle);
        record.Add("localized_description_" + number, product.localizedDescription);
        record.Add("localized_price_" + number, product.localizedPrice);
        record.Add("currency_" + number, product.currency);
        record.Add("price_" + number, engine::Format("{}", product.price));
    }
}

void AddPurchases(SendLog::LogData& record, const std::vector<Payment::Purchase>& purchases)
{
    for (size_t index = 0; index < purchases.size(); ++index)
    {
        // A missing id is logged as empty text, so both keys exist for each purchase.
        record.Add("order_id_" + std::to_string(index), purchases[index].orderId.value_or(""));
        record.Add("product_id_" + std::to_string(index), purchases[index].productId.value_or(""));
    }
}

void Post(const SendLog::LogData& record, const std::string& library, const std::string& event)
{
    SendLog::SendLogKit::PostLog(record, "paymentkit." + library + ".bridge." + event, SendLog::LOGLEVEL::INFO);
}

} // namespace orsk::billing_log
