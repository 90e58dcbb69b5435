#include "net/api/records/StoreReceipt.h"

#include "core/Core.h"
#include "engine/platform/Digest.h"

#include <cstdlib>

REFLECT(api::StoreReceipt, void, FIELDS(order_id, product_id));

namespace api
{
namespace store_receipt
{

constexpr std::string_view DefaultKey = "vantorin-pretend-store-7f3c9a51";

} // namespace store_receipt

std::string StoreReceipt::Key()
{
    const char* key = std::getenv(KeySetting);
    return key && *key ? key : std::string(store_receipt::DefaultKey);
}

std::string StoreReceipt::Text() const
{
    return engine::ToJson(*this).Dump();
}

std::string StoreReceipt::Sign(std::string_view text, std::string_view key)
{
    return engine::HmacSha256Hex(key, text);
}

StoreReceipt StoreReceipt::Verified(std::string_view text, std::string_view signature, std::string_view key)
{
    StoreReceipt receipt;
    const auto json = engine::Json::Parse(text);
    if (json && json->IsObject() && engine::SameSecret(Sign(text, key), signature))
        engine::FromJson(*json, receipt);
    return receipt;
}

} // namespace api
