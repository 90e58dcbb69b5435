#pragma once

#include "net/multi/wire/SocketLib.h"

/// One frame: its bytes, its header fields, its scrambling and its seal.
class SocketData
{
public:
    std::vector<uint8_t> data;

    SocketData() = default;
    /// A frame with an empty header around this payload.
    static SocketData FromPayload(std::span<const uint8_t> payload);

    int getSize() const { return static_cast<int>(data.size()); }
    void allocate(int size) { data.assign(static_cast<size_t>(size), 0); }
    /// What lies between the header and the trailer.
    std::span<const uint8_t> Payload() const;

    // Without a header the getters give 0 and the setters do nothing.
    uint8_t getDataType() const { return Get<uint8_t>(MULTI_DATA::HEADER_DATA_TYPE); }
    uint16_t getDataSize() const { return Get<uint16_t>(MULTI_DATA::HEADER_DATA_SIZE); }
    uint16_t getNetworkId() const { return Get<uint16_t>(MULTI_DATA::HEADER_NETWORKID); }
    uint32_t getUserId() const { return Get<uint32_t>(MULTI_DATA::HEADER_USER_ID); }
    uint32_t getSessionTime() const { return Get<uint32_t>(MULTI_DATA::HEADER_SESSIONTIME); }
    uint32_t getSessionId() const { return Get<uint32_t>(MULTI_DATA::HEADER_SESSIONID); }
    void setDataType(uint8_t value) { Set(MULTI_DATA::HEADER_DATA_TYPE, value); }
    void setDataSize(uint16_t value) { Set(MULTI_DATA::HEADER_DATA_SIZE, value); }
    void setNetworkId(uint16_t value) { Set(MULTI_DATA::HEADER_NETWORKID, value); }
    void setUserId(uint32_t value) { Set(MULTI_DATA::HEADER_USER_ID, value); }
    void setSessionTime(uint32_t value) { Set(MULTI_DATA::HEADER_SESSIONTIME, value); }
    void setSessionId(uint32_t value) { Set(MULTI_DATA::HEADER_SESSIONID, value); }

    /// Scrambles all but the first four bytes, so that type and size stay readable. Safe to repeat, as is decode.
    void encode(uint32_t key);
    void decode(uint32_t key);
    /// Seals the frame as it will travel, that is after encode.
    void setCrc();
    bool checkCrc() const;

private:
    // The accessors' types are the header's widths.
    static_assert(sizeof(uint8_t) == MULTI_DATA::HEADER_DATA_TYPE_SIZE);
    static_assert(sizeof(uint16_t) == MULTI_DATA::HEADER_DATA_SIZE_SIZE);
    static_assert(sizeof(uint16_t) == MULTI_DATA::HEADER_NETWORKID_SIZE);
    static_assert(sizeof(uint32_t) == MULTI_DATA::HEADER_USER_ID_SIZE);
    static_assert(sizeof(uint32_t) == MULTI_DATA::HEADER_SESSIONTIME_SIZE);
    static_assert(sizeof(uint32_t) == MULTI_DATA::HEADER_SESSIONID_SIZE);

    bool HasHeader() const { return getSize() >= MULTI_DATA::HEADER_SIZE; }
    bool IsScrambled() const { return (getDataType() & MULTI_DATA::CONVERT_MASK) != 0; }
    void ApplyMask(uint32_t key, bool isPlain);

    template <class T>
    T Get(int position) const
    {
        return HasHeader() ? BitConv::To<T>(data, position) : T{};
    }

    template <class T>
    void Set(int position, T value)
    {
        if (HasHeader())
        {
            SocketLib::writeBuf(value, data, position);
        }
    }
};
