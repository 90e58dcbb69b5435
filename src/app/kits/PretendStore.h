#pragma once

#include "app/billing/NativeRecords.h"

// The billing library's entry points, served by a store that charges no money: it orders from the stand-in store beside
// the game's server, which alone can sign a receipt, and its account client hands the receipts to the game's server,
// which credits the sapphires. Every call is answered by a message to the event listener's node.
extern "C"
{
    void PaymentKit_initAndroid(const char* publicKey);
    void PaymentKit_initAndroidWithResourceId(const char* resourceId);
    void PaymentKit_setEventListenerName(const char* name);
    void PaymentKit_requestProductDetails(const char* const* productIds, int32_t length);
    void PaymentKit_startPayment(const char* productId);
    void PaymentKit_resumePayment();
    void PaymentKit_finishedPaymentTransaction(const char* orderId);

    void TARNBILL_setUserAgent(const char* userAgent);
    void TARNBILL_sendAge(const char* url, const char* token, int32_t year, int32_t month, int32_t day);
    void TARNBILL_sendChargeLimit(const char* url, const char* token, const char* currency, const double* prices,
                                  int32_t count);
    void TARNBILL_sendVerify(const char* url, const char* token, const orsk::native::MetaPurchase* meta,
                             const orsk::native::Purchase* purchases, int32_t purchaseCount,
                             const orsk::native::Product* products, int32_t productCount);
}
