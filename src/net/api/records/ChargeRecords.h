#pragma once

#include "core/Core.h"

namespace api
{

struct ChargePurchase
{
    std::string order_id;
    std::string product_id;
    std::string data;      // The store's receipt, a StoreReceipt's text.
    std::string signature; // The receipt's signature by the store.
};

// The store's three account requests share one path. Each action reads only its own fields.
struct ChargeSend
{
    std::string action; // "age", "limit" or "verify".
    int year = 0;
    int month = 0;
    int day = 0;
    std::vector<int> prices;
    std::vector<ChargePurchase> purchases;
};

struct ChargeLimit
{
    int price = 0;
    bool active = false; // A charge of this price fits the monthly limit.
};

struct ChargeVerify
{
    std::string order_id;
    std::string product_id;
    bool is_duplicated = false; // The order had been credited before.
};

// Where the game orders from the store, and the account that it names there.
struct ChargeStore
{
    std::string url;
    std::string account;
};

struct ChargeReply
{
    int age = 0;
    std::vector<ChargeLimit> limits;
    // Given with the limits, since an order follows them.
    ChargeStore store;
    int free_coin = 0;
    int paid_coin = 0;
    int added_free_coin = 0;
    int added_paid_coin = 0;
    std::vector<ChargeVerify> verified;
};

} // namespace api
