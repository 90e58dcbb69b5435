#pragma once

#include "app/billing/NativeRecords.h"

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

// The game's own copies of the billing library's records. Each is made From its Native form.

namespace orsk::Payment
{

using Text = std::optional<std::string>;

struct MetaProduct
{
    using Native = native::MetaProduct;
    static MetaProduct From(const Native& record);

    std::string reserved;
};

/// One product, as the store describes it.
struct Product
{
    using Native = native::Product;
    static Product From(const Native& record);
    /// Points into this record.
    Native ToNative() const;

    Text id;
    Text localizedTitle;
    Text localizedDescription;
    Text localizedPrice;
    Text currency;
    double price = 0.0;
};

struct MetaPurchase
{
    using Native = native::MetaPurchase;
    static MetaPurchase From(const Native& record);
    Native ToNative() const;

    Text iOSStoreReceipt;
    bool iOSDeprecatedReceipt = false;
    std::string reserved;
};

/// A purchase that the store has completed and that is not finished yet.
struct Purchase
{
    using Native = native::Purchase;
    static Purchase From(const Native& record);
    Native ToNative() const;

    Text orderId;
    Text productId;
    Text data;
    Text androidSignature;
};

/// Copies a result block of the library, and frees all of its memory.
template <class MetaData, class ContentType>
class Allocator
{
public:
    MetaData Meta;
    std::vector<ContentType> Contents;

    explicit Allocator(void* block)
    {
        const auto* bytes = static_cast<const char*>(block);
        const auto header = ReadAt<native::Header>(bytes);
        Meta = MetaData::From(ReadAt<typename MetaData::Native>(bytes + header.headerSize));
        const char* record = bytes + header.headerSize + header.metaSize;
        for (uint32_t index = 0; index < header.contentCount; ++index, record += header.contentSize)
            Contents.push_back(ContentType::From(ReadAt<typename ContentType::Native>(record)));

        for (uint32_t index = 0; index < header.dataBlockCount; ++index)
            std::free(header.dataBlock[index]);
        std::free(header.dataBlock);
        std::free(block);
    }

    int Length() const { return static_cast<int>(Contents.size()); }
    const ContentType& Item(int index) const { return Contents.at(index); }

private:
    /// The sizes in a header need not keep the records aligned.
    template <class Record>
    static Record ReadAt(const char* address)
    {
        Record record;
        std::memcpy(&record, address, sizeof record);
        return record;
    }
};

using ProductContainer = Allocator<MetaProduct, Product>;
using PurchaseContainer = Allocator<MetaPurchase, Purchase>;

} // namespace orsk::Payment

namespace orsk::tarnbill
{

using Payment::Text;

struct TARNBILLError
{
    static TARNBILLError From(const native::TARNBILLError& record);

    Text reasons;
    int statusCode = 0;
    bool isError = false;
};

struct MetaAge
{
    using Native = native::MetaAge;
    static MetaAge From(const Native& record);

    TARNBILLError error;
};

struct Age
{
    using Native = native::Age;
    static Age From(const Native& record);

    std::string reserved;
};

struct MetaChargeLimit
{
    using Native = native::MetaChargeLimit;
    static MetaChargeLimit From(const Native& record);

    int age = 0;
    std::string reserved;
    TARNBILLError error;
};

struct ChargeLimit
{
    using Native = native::ChargeLimit;
    static ChargeLimit From(const Native& record);

    double price = 0.0;
    /// A charge of this price still fits the monthly limit.
    bool active = false;
    std::string reserved;
};

struct MetaVerify
{
    using Native = native::MetaVerify;
    static MetaVerify From(const Native& record);

    int CurrentFreeCoin = 0;
    int CurrentPaidCoin = 0;
    int AdditionalFreeCoin = 0;
    int AdditionalPaidCoin = 0;
    TARNBILLError error;
};

enum class SuccessType
{
    Unknown,
    SuccessOnce,
    Duplicated,
};

struct Verify
{
    using Native = native::Verify;
    static Verify From(const Native& record);

    Text orderId;
    Text productId;
    SuccessType successType = SuccessType::Unknown;
    std::string reserved;

    /// Not called yet: a check of a receipt against those already stored would call this.
    bool isDuplicated() const { return successType == SuccessType::Duplicated; }
};

using AgeResponse = Payment::Allocator<MetaAge, Age>;
using ChargeLimitResponse = Payment::Allocator<MetaChargeLimit, ChargeLimit>;
using VerifyResponse = Payment::Allocator<MetaVerify, Verify>;

} // namespace orsk::tarnbill
