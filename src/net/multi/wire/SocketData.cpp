/*
 * Builds frames, scrambles them with a key and seals them with a CRC. Masking covers the whole
 * frame, trailer included. So a sender calls encode before setCrc, and a receiver calls checkCrc
 * before decode.
 */
#include "net/multi/wire/SocketData.h"

SocketData SocketData::FromPayload(std::span<const uint8_t> payload)
{
    SocketData frame;
    frame.allocate(MULTI_DATA::EMPTY_FRAME_SIZE + static_cast<int>(payload.size()));
    std::ranges::copy(payload, frame.data.begin() + MULTI_DATA::HEADER_SIZE);
    return frame;
}

std::span<const uint8_t> SocketData::Payload() const
{
    if (getSize() < MULTI_DATA::EMPTY_FRAME_SIZE)
    {
        return {};
    }
    return std::span(data).subspan(MULTI_DATA::HEADER_SIZE, data.size() - MULTI_DATA::EMPTY_FRAME_SIZE);
}

void SocketData::encode(uint32_t key)
{
    if (HasHeader() && !IsScrambled())
    {
        // The plain type byte feeds the later masks, so the mask must run while the scramble bit
        // is clear, here and in decode.
        ApplyMask(key, true);
        setDataType(getDataType() | MULTI_DATA::CONVERT_MASK);
    }
}

void SocketData::decode(uint32_t key)
{
    if (IsScrambled())
    {
        setDataType(static_cast<uint8_t>(getDataType() & ~MULTI_DATA::CONVERT_MASK));
        ApplyMask(key, false);
    }
}

// Each block's mask depends on all the plain blocks before it.
void SocketData::ApplyMask(uint32_t key, bool isPlain)
{
    constexpr int BlockSize = 4;
    uint32_t mask = 0;
    for (int start = 0; start < getSize(); start += BlockSize)
    {
        const int length = std::min(BlockSize, getSize() - start);
        const uint32_t before = BitConv::ToUInt32(data, start, length);
        const uint32_t after = before ^ mask;
        std::copy_n(BitConv::ToBigendianString(after).begin(), length, data.begin() + start);
        // Both directions add the plain word, so they derive the same masks: 0, then key + word 0,
        // then 2 * key + word 0 + word 1.
        mask += key + (isPlain ? before : after);
    }
}

void SocketData::setCrc()
{
    if (getSize() >= MULTI_DATA::CRC_SIZE)
    {
        const size_t sealed = data.size() - MULTI_DATA::CRC_SIZE;
        SocketLib::writeBuf(Crc::crcfast(std::span(data).first(sealed)), data, static_cast<int>(sealed));
    }
}

bool SocketData::checkCrc() const
{
    // A CRC taken over the bytes and their own big-endian trailer comes to 0.
    return !data.empty() && Crc::crcfast(data) == 0;
}
