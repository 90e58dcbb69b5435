/*
 * Converts words, text and addresses to and from bytes, and computes one CRC-16 by table or bit by
 * bit, with equal results.
 */
#include "net/multi/wire/SocketLib.h"

#include "core/Core.h"

uint32_t BitConv::ToUInt32(std::span<const uint8_t> bytes, int index, int size)
{
    // A short run fills the word from the top and zeros fill the rest: the bytes 0x12 0x34 give
    // 0x12340000.
    std::array<uint8_t, sizeof(uint32_t)> word{};
    std::ranges::copy(Slice(bytes, index, std::min(static_cast<size_t>(size), word.size())), word.begin());
    return To<uint32_t>(word, 0);
}

std::vector<uint8_t> SocketLib::string2byte(const std::string& text, int length)
{
    std::vector<uint8_t> bytes(text.begin(), text.end());
    bytes.resize(static_cast<size_t>(length));
    return bytes;
}

std::string SocketLib::getIpAddressString(uint32_t address)
{
    // Index 3 holds the least significant byte, so 0x04030201 prints 1 first and 4 last.
    const auto bytes = BitConv::ToBigendianString(address);
    return engine::Format("{}.{}.{}.{}", int{bytes[3]}, int{bytes[2]}, int{bytes[1]}, int{bytes[0]});
}

namespace Crc
{
constexpr uint16_t Polynomial = 0x1021;
constexpr uint16_t InitialValue = 0xFFFF;
constexpr uint16_t TopBit = 0x8000;

constexpr uint16_t AddByte(uint16_t crc, uint8_t byte)
{
    crc ^= static_cast<uint16_t>(byte << 8);
    for (int bit = 0; bit < 8; ++bit)
    {
        crc = static_cast<uint16_t>((crc << 1) ^ ((crc & TopBit) != 0 ? Polynomial : 0));
    }
    return crc;
}

// Entry n is what eight shifts make of a register with n in its top byte.
constexpr auto CRC16 = [] {
    std::array<uint16_t, 256> table{};
    for (size_t byte = 0; byte < table.size(); ++byte)
    {
        table[byte] = AddByte(0, static_cast<uint8_t>(byte));
    }
    return table;
}();

uint16_t crcfast(std::span<const uint8_t> bytes)
{
    uint16_t crc = InitialValue;
    for (const uint8_t byte : bytes)
    {
        // The register's top byte and the input pick the entry that stands for eight shifts:
        // 0xFFFF and 0x31 pick entry 0xCE.
        crc = static_cast<uint16_t>(CRC16[(crc >> 8) ^ byte] ^ (crc << 8));
    }
    return crc;
}

uint16_t crcnorm(std::span<const uint8_t> bytes)
{
    uint16_t crc = InitialValue;
    for (const uint8_t byte : bytes)
    {
        crc = AddByte(crc, byte);
    }
    return crc;
}
} // namespace Crc
