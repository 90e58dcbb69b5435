#pragma once

#include "app/billing/BillingRecords.h"

namespace orsk::tarnbill
{

/// Hears the server's answers to the account client.
class ITarnbillListener
{
public:
    virtual ~ITarnbillListener() = default;
    virtual void OnAgeResponse(const AgeResponse& response) = 0;
    virtual void OnChargeLimitResponse(const ChargeLimitResponse& response) = 0;
    virtual void OnVerifyResponse(const VerifyResponse& response) = 0;
};

/// A platform's way into the billing library's account client.
class AbstractTarnbillClient
{
public:
    virtual ~AbstractTarnbillClient() = default;
    virtual void SetUserAgent(const std::string& userAgent) = 0;
    virtual void SendAge(const std::string& url, const std::string& token, int year, int month, int day) = 0;
    virtual void SendChargeLimit(const std::string& url, const std::string& token, const std::string& currency,
                                 const std::vector<double>& prices) = 0;
    virtual void SendVerify(const std::string& url, const std::string& token,
                            const Payment::PurchaseContainer& purchase,
                            const std::vector<Payment::Product>& products) = 0;
};

/// Calls the library's entry points.
class TarnbillAndroidClient : public AbstractTarnbillClient
{
public:
    void SetUserAgent(const std::string& userAgent) override;
    void SendAge(const std::string& url, const std::string& token, int year, int month, int day) override;
    void SendChargeLimit(const std::string& url, const std::string& token, const std::string& currency,
                         const std::vector<double>& prices) override;
    void SendVerify(const std::string& url, const std::string& token, const Payment::PurchaseContainer& purchase,
                    const std::vector<Payment::Product>& products) override;
};

/// The game's front to the account client: the birth date, the monthly charge limit and the checking of receipts.
class Client
{
public:
    /// A listener takes itself out before it goes.
    static inline ITarnbillListener* Listener = nullptr;

    static void SetUserAgent(const std::string& userAgent);
    static void SendAge(const std::string& url, const std::string& token, int year, int month, int day);
    static void SendChargeLimit(const std::string& url, const std::string& token, const std::string& currency,
                                const std::vector<double>& prices);
    static void SendVerify(const std::string& url, const std::string& token, const Payment::PurchaseContainer& purchase,
                           const std::vector<Payment::Product>& products);
};

} // namespace orsk::tarnbill
