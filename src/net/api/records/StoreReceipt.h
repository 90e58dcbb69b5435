#pragma once

#include <string>
#include <string_view>

namespace api
{

// What the pretend store signs for an order, as a real store does, so that the server credits only what the store
// sold. Both read the key from one setting; its default lies here alone.
struct StoreReceipt
{
    // The environment variable that sets the key, for the game and its server alike.
    static constexpr const char* KeySetting = "VANTORIN_STORE_KEY";

    std::string order_id;
    std::string product_id;

    static std::string Key();
    // The receipt's text and its signature under the key.
    std::string Text() const;
    static std::string Sign(std::string_view text, std::string_view key);
    // The receipt that the text holds if the signature is the key's, else one with an empty order id.
    static StoreReceipt Verified(std::string_view text, std::string_view signature, std::string_view key);
};

} // namespace api
