/*
 * Sells a product by answering an order with a receipt signed under a key kept in a folder. An
 * order is checked for its path, its form and its product, in that order, and each check has its
 * own refusal. What passes becomes receipt text, which is signed and sent back with its signature.
 * Answering changes no member, so the workers share only the constant key.
 */
#include "server/store/StoreServer.h"

#include "engine/platform/Digest.h"
#include "engine/platform/Files.h"
#include "masterdata/tables/ShopTables.h"
#include "net/api/records/ChargeRecords.h"
#include "net/api/records/StoreReceipt.h"
#include "server/core/JsonText.h"
#include "server/tables/ServerTables.h"

namespace server::store
{
namespace store_server
{

constexpr std::string_view OrderPath = "/api/order";
// A platform's store sells only what was registered for the application's platform.
constexpr std::string_view Platform = "android";
constexpr size_t LongestAccount = 100;

// Compares the platform along with the id, so a row of another platform under the same id is
// passed over. Gives the first match, or null.
Shared<MasterDataShopProductRow> ProductOf(const std::string& productId)
{
    for (const auto& row : Master().ShopSapphire())
        if (row->platform == Platform && row->product_id == productId)
            return row;
    return nullptr;
}

} // namespace store_server

// `_Key` is declared before `_Http` and so is settled first: a folder without a usable key throws
// before there is a server. The handler captures `this`, which ties it to this object's address.
StoreServer::StoreServer(NetworkFront& front, const std::filesystem::path& folder)
    : _Key(KeyOf(folder)), _Http(
                               front, [this](const ApiRequest& request) { return Answer(request); }, WorkerCount,
                               MaxConnections, RefusalAllowance)
{
}

engine::SigningKey StoreServer::KeyOf(const std::filesystem::path& folder)
{
    const std::filesystem::path file = folder / KeyFile;
    if (const auto pem = engine::ReadFile(file))
    {
        if (auto key = engine::SigningKey::FromPem(*pem))
            return *key;
        throw std::runtime_error(file.string() + " holds no signing key");
    }
    std::error_code error;
    // An unreadable file must not pass for an absent one, or the write below would replace a key
    // that is in use.
    if (std::filesystem::exists(file, error))
        throw std::runtime_error(file.string() + " cannot be read");
    auto key = engine::SigningKey::Generate();
    // Kept on disk before it is used, so that no receipt is signed with a key that the next start
    // could not find.
    if (!key || !engine::WriteFileAtomic(file, key->PrivatePem(), engine::FileAccess::OwnerOnly))
        throw std::runtime_error("the store cannot keep a key in " + folder.string());
    return *key;
}

ApiResponse StoreServer::Answer(const ApiRequest& request) const
{
    using namespace store_server;
    if (request.Path != OrderPath)
        return GameApi::Refuse({code::UnknownPath, "There is no such request.", status::NotFound});
    api::StoreOrderSend order;
    const auto sent = engine::Json::Parse(request.Body, nullptr, MostSentValues);
    // `sent` is tested before it is read. An account of 100 bytes passes; an empty one or one of
    // 101 is refused.
    if (!sent || !ReadStrictly(*sent, order) || order.account.empty() || order.account.size() > LongestAccount)
        return GameApi::Refuse({code::BadRequest, "That is no order."});
    const auto product = ProductOf(order.product_id);
    if (!product)
        return GameApi::Refuse({code::NotFound, "The store sells no such product."});

    const api::StoreReceipt receipt{engine::NewGuid(), product->product_id, order.account};
    // The signature covers these exact bytes, so the same string is signed and sent; a second
    // rendering might differ.
    const std::string data = ToText(receipt);
    return {status::Ok, ToText(api::ChargePurchase{receipt.order_id, receipt.product_id, data, _Key.Sign(data)})};
}

} // namespace server::store
