/*
 * Lists the fields of the store's receipt and order for reflection.
 */
#include "net/api/records/StoreReceipt.h"

#include "core/Core.h"

REFLECT(api::StoreReceipt, void, FIELDS(order_id, product_id, account));
REFLECT(api::StoreOrderSend, void, FIELDS(account, product_id));
