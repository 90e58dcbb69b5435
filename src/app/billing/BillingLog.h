#pragma once

#include "app/billing/BillingRecords.h"
#include "app/bridge/SendLogKit.h"

/// The remote-log records of billing. A purchase's receipt and signature, and the birth date, are never among them.
namespace orsk::billing_log
{

void AddProducts(SendLog::LogData& record, const std::vector<Payment::Product>& products);
void AddPurchases(SendLog::LogData& record, const std::vector<Payment::Purchase>& purchases);
/// Posts under the tag "paymentkit.<library>.bridge.<event>".
void Post(const SendLog::LogData& record, const std::string& library, const std::string& event);

} // namespace orsk::billing_log
