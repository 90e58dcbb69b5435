/*
 * Converts the billing library's C records into records that own their texts, and some of them
 * back again. From has to copy, because Allocator frees the library's memory right after
 * converting. ToNative only lends pointers, so the source record must outlive the native one and
 * stay unchanged meanwhile.
 */
#include "app/billing/BillingRecords.h"

#include "app/kits/NativeText.h"

namespace orsk
{

using native_text::Copy;
using native_text::Lend;

namespace billing_records
{

// Width comes from the array's type and bounds the search, so a buffer filled to its last byte
// without a terminator is read correctly: four bytes "abcd" give all four characters.
template <size_t Width>
std::string Fixed(const char (&buffer)[Width])
{
    return {buffer, ::strnlen(buffer, Width)};
}

} // namespace billing_records

Payment::MetaProduct Payment::MetaProduct::From(const Native& record)
{
    return {billing_records::Fixed(record.reserved)};
}

Payment::Product Payment::Product::From(const Native& record)
{
    return {Copy(record.id),
            Copy(record.localizedTitle),
            Copy(record.localizedDescription),
            Copy(record.localizedPrice),
            Copy(record.currency),
            record.price};
}

native::Product Payment::Product::ToNative() const
{
    // The values go by position and must follow the field order of native::Product. The five texts
    // share one type, so swapping two would still compile.
    return {Lend(id), Lend(localizedTitle), Lend(localizedDescription), Lend(localizedPrice), Lend(currency), price};
}

Payment::MetaPurchase Payment::MetaPurchase::From(const Native& record)
{
    return {Copy(record.iOSStoreReceipt), record.iOSDeprecatedReceipt != 0, billing_records::Fixed(record.reserved)};
}

native::MetaPurchase Payment::MetaPurchase::ToNative() const
{
    Native record{Lend(iOSStoreReceipt), iOSDeprecatedReceipt, {}};
    // At most three characters are copied over the zeroed buffer, which leaves the last byte as
    // terminator: "abcdef" becomes "abc".
    reserved.copy(record.reserved, sizeof record.reserved - 1);
    return record;
}

Payment::Purchase Payment::Purchase::From(const Native& record)
{
    return {Copy(record.orderId), Copy(record.productId), Copy(record.data), Copy(record.androidSignature)};
}

native::Purchase Payment::Purchase::ToNative() const
{
    return {Lend(orderId), Lend(productId), Lend(data), Lend(androidSignature)};
}

tarnbill::TARNBILLError tarnbill::TARNBILLError::From(const native::TARNBILLError& record)
{
    // The one conversion of the error block, shared by the three meta records that embed it.
    return {Copy(record.reasons), record.statusCode, record.isError != 0};
}

tarnbill::MetaAge tarnbill::MetaAge::From(const Native& record)
{
    return {TARNBILLError::From(record.error)};
}

tarnbill::Age tarnbill::Age::From(const Native& record)
{
    return {billing_records::Fixed(record.reserved)};
}

tarnbill::MetaChargeLimit tarnbill::MetaChargeLimit::From(const Native& record)
{
    return {record.age, billing_records::Fixed(record.reserved), TARNBILLError::From(record.error)};
}

tarnbill::ChargeLimit tarnbill::ChargeLimit::From(const Native& record)
{
    return {record.price, record.active != 0, billing_records::Fixed(record.reserved)};
}

tarnbill::MetaVerify tarnbill::MetaVerify::From(const Native& record)
{
    return {record.CurrentFreeCoin, record.CurrentPaidCoin, record.AdditionalFreeCoin, record.AdditionalPaidCoin,
            TARNBILLError::From(record.error)};
}

tarnbill::Verify tarnbill::Verify::From(const Native& record)
{
    // The cast checks no range: 1 becomes SuccessOnce and 2 Duplicated, while a number outside the
    // enum is kept and matches no named value.
    return {Copy(record.orderId), Copy(record.productId), static_cast<SuccessType>(record.successType),
            billing_records::Fixed(record.reserved)};
}

} // namespace orsk
