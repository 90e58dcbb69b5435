#pragma once

#include "net/multi/MultiMessage.h"
#include "net/multi/wire/SessionRecords.h"

/// A record of the servers' protocol that travels on the matching channel, with its data type.
template <class Body, MULTI_DATA_TYPE Kind, bool IsSystem = true>
class SessionMessage : public MultiMessageBase, public Body
{
public:
    SessionMessage() { sendDataType = IsSystem ? session_wire::SystemType(Kind) : static_cast<uint8_t>(Kind); }

    void Fields(MessageCodec& codec) override { Body::Wire(codec); }
};

/// No fields: the header says it all.
struct EmptyRecord
{
    void Wire(MessageCodec& /*codec*/) {}
};

/// The two characters that a member brings: party positions 0 to 3, 255 for none.
struct CharSelectRecord
{
    std::array<uint8_t, session_wire::SelectSlots> selectId{session_wire::EmptySelect, session_wire::EmptySelect};

    void Wire(MessageCodec& codec) { codec(selectId); }
};

/// One member's final choice.
struct LastSelectData
{
    uint32_t userId = 0;
    std::array<uint8_t, session_wire::SelectSlots> selectId{};

    void Fields(MessageCodec& codec) { codec(userId, selectId); }
};

/// Every member's final choice, in member-list order.
struct LastSelectRecord
{
    std::array<LastSelectData, session_wire::MemberSlots> selectData{};

    void Wire(MessageCodec& codec) { codec(selectData); }
};

struct GameReadyRecord
{
    uint8_t status = 0;

    void Wire(MessageCodec& codec) { codec(status); }
};

using CreateSessionMessage = SessionMessage<session_wire::SessionRequest, MULTI_DATA_TYPE::CREATE_SESSION>;
using JoinSessionMessage = SessionMessage<session_wire::SessionRequest, MULTI_DATA_TYPE::JOIN_SESSION>;
// Read by hand: their name has a length of its own.
using CreateSessionResultMessage = session_wire::SessionResult;
using JoinSessionResultMessage = session_wire::SessionResult;
using ConnectSessionMessage = SessionMessage<EmptyRecord, MULTI_DATA_TYPE::CONNECT_SESSION>;
using ConnectSessionResultMessage =
    SessionMessage<session_wire::ConnectSessionResult, MULTI_DATA_TYPE::CONNECT_SESSION_RESULT>;
using GameStartMessage = SessionMessage<EmptyRecord, MULTI_DATA_TYPE::GAME_START>;
using GameStartResultMessage = SessionMessage<session_wire::ResultOnly, MULTI_DATA_TYPE::GAME_START_RESULT>;
using GetSessionMemberResultMessage =
    SessionMessage<session_wire::SessionMembers, MULTI_DATA_TYPE::GET_SESSION_MEMBER_RESULT>;
using ChangeSessionStatusMessage =
    SessionMessage<session_wire::SessionStatusRequest, MULTI_DATA_TYPE::CHANGE_SESSION_STATUS>;
using ChangeSessionStatusMessageResult =
    SessionMessage<session_wire::SessionStatusResult, MULTI_DATA_TYPE::CHANGE_SESSION_STATUS_RESULT>;
using CharSelectMessage = SessionMessage<CharSelectRecord, MULTI_DATA_TYPE::CHAR_SELECT, false>;
using LastSelectMessage = SessionMessage<LastSelectRecord, MULTI_DATA_TYPE::LAST_SELECT, false>;
using GameReadyMessage = SessionMessage<GameReadyRecord, MULTI_DATA_TYPE::GAME_READY, false>;

/// The host's battle set-up is built. A channel of its own only so that every device spends the same ids.
class GameStartSyncMessage : public MultiMessage
{
public:
    GameStartSyncMessage() { sendDataType = static_cast<uint8_t>(MULTI_DATA_TYPE::GAME_START_SYNC); }
};

/// The channel of the matching and session servers' protocol and of the lobby's messages between members.
/// Its handler runs on the main thread, in the manager's step.
class MatchingMessage : public MultiMessage
{
public:
    CreateSessionMessage mescreatesession;
    CreateSessionResultMessage mescreatesessionresult;
    ConnectSessionMessage mesconnectsession;
    ConnectSessionResultMessage mesconnectsessionresult;
    JoinSessionMessage mesjoinsession;
    JoinSessionResultMessage mesjoinsessionresult;
    GameStartMessage mesgamestart;
    GameStartResultMessage mesgamestartresult;
    GetSessionMemberResultMessage mesgetsessionmemberresult;
    ChangeSessionStatusMessage meschangesessionstatus;
    ChangeSessionStatusMessageResult meschangesessionstatusresult;
    CharSelectMessage mescharselsend;
    CharSelectMessage mescharselrecv;
    GameReadyMessage mesgamereadysend;
    GameReadyMessage mesgamereadyrecv;
    LastSelectMessage meslastselectsend;
    LastSelectMessage meslastselectrecv;
    GameStartSyncMessage mesgamestartsyncsend;
    GameStartSyncMessage mesgamestartsyncrecv;

    // Which results have arrived since they were last taken.
    bool IsCreateResult = false;
    bool IsJoinResult = false;
    bool IsConnectResult = false;
    bool IsMemberList = false;

    MatchingMessage();

    void sendCreateSession(int32_t questId, int32_t areaId, int32_t worldId, int64_t shortId, CREATE_TYPE type);
    void sendJoinSession(int32_t questId, int32_t areaId, int32_t worldId, int64_t shortId, CREATE_TYPE type);
    void sendConnectSession() { send(mesconnectsession, false, true); }
    void sendGameStart() { send(mesgamestart, false, true); }
    void sendGameStartSync() { send(mesgamestartsyncsend, false, true); }
    void sendChangeSessionStatus(uint8_t status);
    /// These three also reach this device's own handler.
    void sendGameReady(bool ready);
    void resendGameReady() { send(mesgamereadysend, true, true); }
    void sendSelectChar(const std::array<int, 2>& selectId);
    void sendLastSelect(const LastSelectRecord& selects);

    bool getCreateSessionResult() const { return mescreatesessionresult.result == session_wire::Success; }
    bool getJoinSessionResult() const { return mesjoinsessionresult.result == session_wire::Success; }

    /// The digits of a version text before its last dot: "2.0.2" gives 20; none, or too many, give 0.
    static uint32_t getVersion(const std::string& text);
    static uint32_t getAppVersion();
    static uint32_t getDlcVersion();

private:
    void FillRequest(session_wire::SessionRequest& request, int32_t questId, int32_t areaId, int32_t worldId,
                     int64_t shortId, CREATE_TYPE type) const;
};
