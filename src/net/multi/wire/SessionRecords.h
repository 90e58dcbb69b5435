#pragma once

#include "net/multi/wire/MessageCodec.h"
#include "net/multi/wire/SocketData.h"

#include <optional>

/// The kind of a frame, in the low seven bits of its data type.
enum class MULTI_DATA_TYPE : uint8_t
{
    NONE = 0,
    CREATE_SESSION = 1,
    CREATE_SESSION_RESULT = 2,
    CONNECT_SESSION = 3,
    CONNECT_SESSION_RESULT = 4,
    JOIN_SESSION = 5,
    JOIN_SESSION_RESULT = 6,
    DISCONNECT_SESSION = 7,
    DISCONNECT_SESSION_RESULT = 8,
    GAME_START = 9,
    GAME_START_RESULT = 10,
    GET_SESSION_MEMBER = 11,
    GET_SESSION_MEMBER_RESULT = 12,
    CHANGE_SESSION_STATUS = 13,
    CHANGE_SESSION_STATUS_RESULT = 14,
    PERIOD_CONTACT = 15,
    BASE_DATA = 16,
    CHAR_SELECT = 17,
    LAST_SELECT = 18,
    GAME_READY = 19,
    ERROR_RESULT = 20,
    CHAT_TEST = 21,
    GAME_START_SYNC = 22,
};

/// Where a session stands, as the session server reports it.
enum class SESSION_STATUS : uint8_t
{
    NONE,
    CONTACT,
    SESSIONID_SEARCH,
    RANDOM_MATCHING_RESERVE,
    RANDOM_MATCHING,
    PLAYING_GAME_RESERVE,
    PLAYING_GAME,
    BREAK,
};

/// How a session came about.
enum class CREATE_TYPE : uint8_t
{
    NONE,
    IKINARI_MULTI,
    SESSION_SEARCH,
    RANDOM_MATCHING,
    MAX,
};

/// The frames of the matching and session servers' protocol, shared by the game and the servers.
namespace session_wire
{
inline constexpr uint8_t DataTypeBits = 0x7F & ~MULTI_DATA::CONVERT_MASK;
inline constexpr int AuthKeySize = 35;
inline constexpr int MemberSlots = 4;
inline constexpr int SelectSlots = 2;
inline constexpr uint8_t EmptySelect = 255;
inline constexpr uint16_t Success = 0;

/// The kind of a frame whose scramble bit may still be set.
inline MULTI_DATA_TYPE KindOf(uint8_t dataType)
{
    return static_cast<MULTI_DATA_TYPE>(dataType & DataTypeBits);
}

/// The data type byte of a message of the servers' own protocol.
inline uint8_t SystemType(MULTI_DATA_TYPE kind)
{
    return static_cast<uint8_t>(MULTI_DATA::SYSTEM_MASK | static_cast<uint8_t>(kind));
}

/// A create or a join request to the matching server; a join names its room in the header's session id.
struct SessionRequest
{
    int32_t questId = 0;
    int32_t areaId = 0;
    int32_t worldId = 0;
    uint8_t createType = 0;
    int64_t shortId = 0;
    uint32_t appliversion = 0;
    uint32_t assetversion = 0;
    std::array<uint8_t, AuthKeySize> authKey{};

    void Wire(MessageCodec& codec)
    {
        codec(questId, areaId, worldId, createType, shortId, appliversion, assetversion, authKey);
    }
};

/// The matching server's answer: where the session server is. The header carries the member's ids.
struct SessionResult
{
    uint16_t result = 0;
    uint16_t portNo = 0;
    int32_t questId = 0;
    int32_t worldId = 0;
    std::string domainName;

    /// The payload, whose name has a length of its own.
    std::vector<uint8_t> Pack() const;
    /// Empty when the payload is too short for what it claims to hold.
    static std::optional<SessionResult> Read(std::span<const uint8_t> payload);
};

struct ConnectSessionResult
{
    uint16_t result = 0;
    uint8_t order = 0;

    void Wire(MessageCodec& codec) { codec(result, order); }
};

struct ResultOnly
{
    uint16_t result = 0;

    void Wire(MessageCodec& codec) { codec(result); }
};

/// Who is in the room; pushed whenever that changes. An empty slot has user id 0.
struct SessionMembers
{
    std::array<uint32_t, MemberSlots> userid{};
    std::array<int64_t, MemberSlots> shortid{};
    uint32_t hostid = 0;
    uint8_t status = 0;

    void Wire(MessageCodec& codec) { codec(userid, shortid, hostid, status); }
};

struct SessionStatusRequest
{
    uint8_t status = 0;

    void Wire(MessageCodec& codec) { codec(status); }
};

struct SessionStatusResult
{
    uint16_t result = 0;
    uint8_t status = 0;

    void Wire(MessageCodec& codec) { codec(result, status); }
};

/// Encodes a record's fields behind an empty header.
template <class Record>
SocketData Frame(Record& record)
{
    MessageCodec writer;
    record.Wire(writer);
    return SocketData::FromPayload(writer.Written());
}

/// Decodes a record from a frame; false, with the record untouched, when the frame is too short for it.
template <class Record>
bool Read(const SocketData& frame, Record& record)
{
    Record read = record;
    MessageCodec reader(frame.Payload());
    read.Wire(reader);
    if (!reader.IsValid())
    {
        return false;
    }
    record = read;
    return true;
}
} // namespace session_wire
