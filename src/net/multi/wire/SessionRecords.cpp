/*
 * Writes and reads a session result around its name: the fixed fields go through the codec, and
 * the name's bytes follow them.
 */
#include "net/multi/wire/SessionRecords.h"

namespace session_wire
{
namespace
{
// 2 + 2 + 4 + 4 bytes of numbers, then 2 for the name's length.
constexpr size_t FixedSize = 14;
}

std::vector<uint8_t> SessionResult::Pack() const
{
    MessageCodec writer;
    uint16_t result_ = result;
    uint16_t port = portNo;
    int32_t quest = questId;
    int32_t world = worldId;
    // A name over 65535 bytes is cut, so that the length sent matches the bytes appended.
    auto length = static_cast<uint16_t>(std::min<size_t>(domainName.size(), UINT16_MAX));
    writer(result_, port, quest, world, length);
    std::vector<uint8_t> payload = writer.Written();
    payload.insert(payload.end(), domainName.begin(), domainName.begin() + length);
    return payload;
}

std::optional<SessionResult> SessionResult::Read(std::span<const uint8_t> payload)
{
    if (payload.size() < FixedSize)
    {
        return std::nullopt;
    }
    SessionResult read;
    uint16_t length = 0;
    MessageCodec reader(payload);
    reader(read.result, read.portNo, read.questId, read.worldId, length);
    // A length of 5 needs 19 bytes in all; bytes beyond those are ignored.
    if (!reader.IsValid() || payload.size() < FixedSize + length)
    {
        return std::nullopt;
    }
    read.domainName.assign(payload.begin() + FixedSize, payload.begin() + FixedSize + length);
    return read;
}
} // namespace session_wire
