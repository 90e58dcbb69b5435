#pragma once

#include <cstdint>

/// The records of the billing library, as they lie in its memory. Texts are UTF-8 or null; flags are 0 or 1.
namespace orsk::native
{

/// Starts a result block, which goes on with one meta record and a run of content records. The block, the list of
/// data blocks and each of those are on the C heap, and are the receiver's to free.
struct Header
{
    void** dataBlock;
    uint32_t headerSize;
    uint32_t metaSize;
    uint32_t contentSize;
    uint32_t contentCount;
    uint32_t dataBlockCount;
    char reserved[4];
};

struct MetaProduct
{
    char reserved[8];
};

struct Product
{
    const char* id;
    const char* localizedTitle;
    const char* localizedDescription;
    const char* localizedPrice;
    const char* currency;
    double price;
};

struct MetaPurchase
{
    const char* iOSStoreReceipt;
    int32_t iOSDeprecatedReceipt;
    char reserved[4];
};

struct Purchase
{
    const char* orderId;
    const char* productId;
    const char* data;
    const char* androidSignature;
};

struct TARNBILLError
{
    const char* reasons;
    int32_t statusCode;
    int32_t isError;
};

struct MetaAge
{
    TARNBILLError error;
};

struct Age
{
    char reserved[8];
};

struct MetaChargeLimit
{
    int32_t age;
    char reserved[4];
    TARNBILLError error;
};

struct ChargeLimit
{
    double price;
    int32_t active;
    char reserved[4];
};

struct MetaVerify
{
    int32_t CurrentFreeCoin;
    int32_t CurrentPaidCoin;
    int32_t AdditionalFreeCoin;
    int32_t AdditionalPaidCoin;
    TARNBILLError error;
};

struct Verify
{
    const char* orderId;
    const char* productId;
    int32_t successType;
    char reserved[4];
};

} // namespace orsk::native
