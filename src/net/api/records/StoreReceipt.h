#pragma once

#include <string>

namespace api
{

// What the store signs for an order, as a platform's store does: the game server credits only what the store sold, to
// the account that it was sold for. Only the store holds the key that signs it; the game passes it on unread.
struct StoreReceipt
{
    std::string order_id;
    std::string product_id;
    // The account that the game named when it ordered, as the game server gave it out.
    std::string account;
};

// The game's order of one product for an account, to the store's "/api/order". The answer is a ChargePurchase.
struct StoreOrderSend
{
    std::string account;
    std::string product_id;
};

} // namespace api
