#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

/// The layout of a frame: a header, the payload and a CRC trailer.
namespace MULTI_DATA
{
inline constexpr int HEADER_DATA_TYPE_SIZE = 1;
inline constexpr int HEADER_DATA_SIZE_SIZE = 2;
inline constexpr int HEADER_NETWORKID_SIZE = 2;
inline constexpr int HEADER_USER_ID_SIZE = 4;
inline constexpr int HEADER_SESSIONTIME_SIZE = 4;
inline constexpr int HEADER_SESSIONID_SIZE = 4;
inline constexpr int HEADER_DATA_TYPE = 0;
inline constexpr int HEADER_DATA_SIZE = 1;
inline constexpr int HEADER_NETWORKID = 3;
inline constexpr int HEADER_USER_ID = 5;
inline constexpr int HEADER_SESSIONTIME = 9;
inline constexpr int HEADER_SESSIONID = 13;
inline constexpr int HEADER_SIZE = 17;
// Each field starts where the one before it ends.
static_assert(HEADER_DATA_SIZE == HEADER_DATA_TYPE + HEADER_DATA_TYPE_SIZE);
static_assert(HEADER_NETWORKID == HEADER_DATA_SIZE + HEADER_DATA_SIZE_SIZE);
static_assert(HEADER_USER_ID == HEADER_NETWORKID + HEADER_NETWORKID_SIZE);
static_assert(HEADER_SESSIONTIME == HEADER_USER_ID + HEADER_USER_ID_SIZE);
static_assert(HEADER_SESSIONID == HEADER_SESSIONTIME + HEADER_SESSIONTIME_SIZE);
static_assert(HEADER_SIZE == HEADER_SESSIONID + HEADER_SESSIONID_SIZE);
inline constexpr int CRC_SIZE = 2;
inline constexpr int EMPTY_FRAME_SIZE = HEADER_SIZE + CRC_SIZE;
inline constexpr int SEND_BUF_SIZE = 1024;
inline constexpr uint8_t CONVERT_MASK = 64; ///< In the data type: the frame is scrambled.
inline constexpr uint8_t SYSTEM_MASK = 128; ///< In the data type: a message of the servers' own protocol.
inline constexpr uint8_t DATATYPE_MASK = SYSTEM_MASK;
inline constexpr uint16_t NETWORK_ID_MATCHING = 1;
inline constexpr uint16_t START_NETWORK_ID = 30000;
} // namespace MULTI_DATA

/// Numbers to big-endian bytes and back.
namespace BitConv
{
template <class T>
concept Scalar = std::is_arithmetic_v<T>;

template <Scalar T>
std::array<uint8_t, sizeof(T)> ToBigendianString(T value)
{
    auto bytes = std::bit_cast<std::array<uint8_t, sizeof(T)>>(value);
    if constexpr (std::endian::native == std::endian::little)
    {
        std::ranges::reverse(bytes);
    }
    return bytes;
}

/// The `count` bytes at `index`; throws when they are not all there.
template <class Byte>
std::span<Byte> Slice(std::span<Byte> bytes, int index, size_t count)
{
    if (index < 0 || static_cast<size_t>(index) + count > bytes.size())
    {
        throw std::out_of_range("A field lies outside its message.");
    }
    return bytes.subspan(static_cast<size_t>(index), count);
}

template <Scalar T>
T To(std::span<const uint8_t> bytes, int index)
{
    std::array<uint8_t, sizeof(T)> field{};
    std::ranges::copy(Slice(bytes, index, sizeof(T)), field.begin());
    if constexpr (std::is_same_v<T, bool>)
    {
        return field[0] != 0;
    }
    else
    {
        if constexpr (std::endian::native == std::endian::little)
        {
            std::ranges::reverse(field);
        }
        return std::bit_cast<T>(field);
    }
}

inline constexpr auto ToByte = To<uint8_t>;
inline constexpr auto ToChar = To<char16_t>;
/// Any byte but 0 is true.
inline constexpr auto ToBool = To<bool>;
inline constexpr auto ToInt16 = To<int16_t>;
inline constexpr auto ToUInt16 = To<uint16_t>;
inline constexpr auto ToInt32 = To<int32_t>;
inline constexpr auto ToFloat = To<float>;
inline constexpr auto ToInt64 = To<int64_t>;
inline constexpr auto ToUInt64 = To<uint64_t>;
inline constexpr auto ToDouble = To<double>;

/// Reads one to four bytes as the most significant bytes of a word.
uint32_t ToUInt32(std::span<const uint8_t> bytes, int index, int size = 4);
} // namespace BitConv

/// Writers and readers with a cursor. They throw rather than leave the buffer: check a peer's lengths first.
namespace SocketLib
{
/// Returns the position after the value. With `increment`, position 0 stands for the first payload byte.
template <BitConv::Scalar T>
int writeBuf(T value, std::span<uint8_t> buffer, int position, bool increment = false)
{
    const int start = increment && position == 0 ? MULTI_DATA::HEADER_SIZE : position;
    std::ranges::copy(BitConv::ToBigendianString(value), BitConv::Slice(buffer, start, sizeof(T)).begin());
    return start + static_cast<int>(sizeof(T));
}

template <BitConv::Scalar T>
T read(std::span<const uint8_t> buffer, int& position)
{
    const T value = BitConv::To<T>(buffer, position);
    position += static_cast<int>(sizeof(T));
    return value;
}

inline constexpr auto readByte = read<uint8_t>;
inline constexpr auto readChar = read<char16_t>;
inline constexpr auto readBool = read<bool>;
inline constexpr auto readInt16 = read<int16_t>;
inline constexpr auto readUInt16 = read<uint16_t>;
inline constexpr auto readInt32 = read<int32_t>;
inline constexpr auto readUInt32 = read<uint32_t>;
inline constexpr auto readFloat = read<float>;
inline constexpr auto readInt64 = read<int64_t>;
inline constexpr auto readUInt64 = read<uint64_t>;
inline constexpr auto readDouble = read<double>;

/// Exactly `length` bytes: the text, cut or padded with zeros.
std::vector<uint8_t> string2byte(const std::string& text, int length);
/// Dotted decimal, least significant byte first.
/// Not called yet: a lobby that shows the local address as text would call this.
std::string getIpAddressString(uint32_t address);
} // namespace SocketLib

/// CRC-16/CCITT-FALSE.
namespace Crc
{
uint16_t crcfast(std::span<const uint8_t> bytes);
uint16_t crcnorm(std::span<const uint8_t> bytes);
} // namespace Crc
