/*
 * Registers the members of the charge records by name, each entry with void as its base because
 * none of these structs derives from another.
 */
#include "net/api/records/ChargeRecords.h"

REFLECT(api::ChargePurchase, void, FIELDS(order_id, product_id, data, signature));
REFLECT(api::ChargeSend, void, FIELDS(action, year, month, day, prices, purchases));
REFLECT(api::ChargeLimit, void, FIELDS(price, active));
REFLECT(api::ChargeVerify, void, FIELDS(order_id, product_id, is_duplicated));
REFLECT(api::ChargeStore, void, FIELDS(url, account));
REFLECT(api::ChargeReply, void,
        FIELDS(age, limits, store, free_coin, paid_coin, added_free_coin, added_paid_coin, verified));
