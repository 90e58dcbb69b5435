/*
 * Takes a client from its first request for a multiplayer room to the start of play, and handles
 * the frames that arrive on the way. CreateSession and JoinSession store the request; MoveMatching
 * then advances mRno through the matching server, the session server, the start and the last
 * selection. HandleMatchingFrames passes each frame to a handler, which fills a record of
 * matchingMessage and raises a flag, and MoveMatching waits on these flags instead of reading
 * frames itself. The members' choices live in userInfoList until DeployLastSelectRecv overwrites
 * them with the host's final selection.
 */
#include "net/api/UserDataSystem.h"
#include "net/multi/MultiManager.h"
#include "userdata/UserDataUser.h"

namespace multi_manager_matching
{
constexpr float HandshakeSeconds = 10;

// Falls back to 0 when the user data system or the user is absent, so 0 has to be read as
// "unknown" and not as a player's id.
int64_t OwnShortId()
{
    const Ref<UserDataSystem> userData = UserDataSystem::Instance();
    const Shared<UserDataUser> user = userData ? userData->GetUserData() : nullptr;
    return user ? user->player->short_id : 0;
}

/// A peer's select byte: a party position, or -1.
int SelectPosition(uint8_t value)
{
    // 3 stays 3, while 4 or 255 becomes -1.
    return value < 4 ? value : -1;
}

uint8_t SelectByte(int position)
{
    // The range test keeps the cast from wrapping: without it 256 would turn into position 0, and
    // -1 into 255.
    return position >= 0 && position < 256 ? static_cast<uint8_t>(position) : session_wire::EmptySelect;
}

/// An empty slot takes the lowest position that the member's other slot leaves free.
void FillEmptySelects(std::array<uint8_t, session_wire::SelectSlots>& slots)
{
    // Slots are filled in turn, and a slot just filled counts for the next one. With two slots, a
    // pair of empty ones becomes 0 and 1, and an empty slot beside a 0 becomes 1.
    for (size_t slot = 0; slot < slots.size(); ++slot)
    {
        if (slots[slot] != session_wire::EmptySelect)
        {
            continue;
        }
        uint8_t free = 0;
        for (size_t other = 0; other < slots.size(); ++other)
        {
            if (other != slot && slots[other] == free)
            {
                ++free;
            }
        }
        slots[slot] = free;
    }
}
} // namespace multi_manager_matching

void MultiManager::CreateSession(int questid, int areaid, int worldid, CREATE_TYPE type)
{
    // A new room has no id until OnSessionResult takes it from the server's answer.
    sessionId = 0;
    _isHost = true;
    StartHandshake(questid, areaid, worldid, type);
}

void MultiManager::JoinSession(int questid, int areaid, int worldid, uint32_t sessionid, CREATE_TYPE type)
{
    // sendJoinSession is not given this id. Headers are filled from the manager's session id, so
    // it must be in place before the request goes out.
    sessionId = sessionid;
    _isHost = false;
    StartHandshake(questid, areaid, worldid, type);
}

// Nothing is requested here yet: the values are kept in members, and MoveMatching sends them once
// isConnect() is true.
void MultiManager::StartHandshake(int questid, int areaid, int worldid, CREATE_TYPE type)
{
    questId = questid;
    areaId = areaid;
    worldId = worldid;
    shortId = multi_manager_matching::OwnShortId();
    createType = type;
    timeoutTimer = multi_manager_matching::HandshakeSeconds;
    mRno = MATCH_RNO::MATCHING_CONNECT_WAIT;
    connectMatchingServer();
}

// Needs matchingMessage to exist. sessionStatus is not touched here; it changes when the answer
// reaches HandleMatchingFrame.
void MultiManager::ChangeSessionStatus(SESSION_STATUS status)
{
    matchingMessage->sendChangeSessionStatus(static_cast<uint8_t>(status));
}

void MultiManager::GameStart()
{
    // Clearing the flag before sending means that a second call sends nothing. A refusal in
    // GAME_START_RESULT sets the flag again, which allows another try.
    if (_isGameStartEnabled)
    {
        _isGameStartEnabled = false;
        matchingMessage->sendGameStart();
    }
}

void MultiManager::GameReady(bool ready)
{
    matchingMessage->sendGameReady(ready);
}

void MultiManager::GameStartSync()
{
    matchingMessage->sendGameStartSync();
}

void MultiManager::shutDownSession()
{
    // The ids go before the thread is asked to stop, so that no later step takes the old session
    // for a current one.
    userId = 0;
    sessionTime = 0;
    sessionId = 0;
    RequestThreadState(THREAD_RNO::SHUTDOWN);
}

// Bridges the gap between two connections. MoveMatching turns the check on again when the next
// connection is up, and the fresh timer gives that connection its full ten seconds.
void MultiManager::setDisconnectCheckOff()
{
    timeoutTimer = multi_manager_matching::HandshakeSeconds;
    _isDisconnectCheck = false;
}

void MultiManager::HandleMatchingFrames()
{
    if (!matchingMessage)
    {
        return;
    }
    // Each pass asks for the first frame anew, so frames that arrive while others are being
    // handled are taken in the same call.
    while (const MultiMessage::Frame frame = matchingMessage->getReceiveDataFirst())
    {
        // Removed before it is handled, so a frame that its handler rejects cannot come up again
        // and hold the loop. The shared pointer keeps it alive for the call below.
        matchingMessage->deleteReceiveData(frame);
        HandleMatchingFrame(*frame);
    }
}

// Has a side effect: on a timeout it also ends the handshake by setting mRno to INVALID, so the
// caller has only to leave its step.
bool MultiManager::CheckHandshakeTimeout()
{
    if (!checkTimeout())
    {
        return false;
    }
    mRno = MATCH_RNO::INVALID;
    return true;
}

// Runs at most one step per call and is meant to be called repeatedly; a step whose condition is
// not met leaves mRno as it is.
void MultiManager::MoveMatching()
{
    switch (mRno)
    {
    case MATCH_RNO::INVALID: break;
    case MATCH_RNO::MATCHING_CONNECT_WAIT:
        // The timeout has to be tested first. With the operands swapped, a connection that never
        // comes up would skip the test and wait forever.
        if (CheckHandshakeTimeout() || !isConnect())
        {
            break;
        }
        _isDisconnectCheck = true;
        if (_isHost)
        {
            matchingMessage->sendCreateSession(questId, areaId, worldId, shortId, createType);
        }
        else
        {
            matchingMessage->sendJoinSession(questId, areaId, worldId, shortId, createType);
        }
        // The time spent on connecting does not count against the answer, which gets ten seconds
        // of its own.
        timeoutTimer = multi_manager_matching::HandshakeSeconds;
        mRno = _isHost ? MATCH_RNO::MATCHING_CREATE_WAIT : MATCH_RNO::MATCHING_JOIN_WAIT;
        break;
    case MATCH_RNO::MATCHING_CREATE_WAIT:
    case MATCH_RNO::MATCHING_JOIN_WAIT: {
        if (CheckHandshakeTimeout())
        {
            break;
        }
        const bool isJoin = mRno == MATCH_RNO::MATCHING_JOIN_WAIT;
        // A reference, so that the exchange below clears the flag in the record itself and one
        // answer is used only once.
        bool& arrived = isJoin ? matchingMessage->IsJoinResult : matchingMessage->IsCreateResult;
        if (!std::exchange(arrived, false))
        {
            break;
        }
        const bool succeeded =
            isJoin ? matchingMessage->getJoinSessionResult() : matchingMessage->getCreateSessionResult();
        // OnSessionResult has stored the session server's address and port before it raised the
        // flag, so they are ready at this point.
        if (succeeded)
        {
            connectSessionServer();
        }
        mRno = succeeded ? MATCH_RNO::SESSION_CONNECT_WAIT : MATCH_RNO::INVALID;
        break;
    }
    case MATCH_RNO::SESSION_CONNECT_WAIT:
        if (CheckHandshakeTimeout() || !isConnect())
        {
            break;
        }
        _isDisconnectCheck = true;
        matchingMessage->sendConnectSession();
        mRno = MATCH_RNO::SESSION_JOIN_WAIT;
        break;
    case MATCH_RNO::SESSION_JOIN_WAIT:
        if (std::exchange(matchingMessage->IsConnectResult, false))
        {
            // From here on GetHostUserId looks the host up in the member list instead of giving
            // this client's own id.
            _isConnect = true;
            mRno = MATCH_RNO::SESSION_START_WAIT;
        }
        break;
    case MATCH_RNO::SESSION_START_WAIT:
        sendConnectSync();
        if (_isGameStart)
        {
            // Only the host sends the final selection, but both sides go on to SESSION_START_SYNC
            // and wait for a LAST_SELECT frame there.
            if (_isHost)
            {
                SendLastSelect();
            }
            mRno = MATCH_RNO::SESSION_START_SYNC;
        }
        break;
    case MATCH_RNO::SESSION_START_SYNC:
        if (_isLastSelectRecv)
        {
            gameMode = GAME_MODE::MULTI;
            mRno = MATCH_RNO::SESSION_PLAYING;
        }
        break;
    case MATCH_RNO::SESSION_PLAYING: MovePlaying(); break;
    }
}

void MultiManager::HandleMatchingFrame(const SocketData& frame)
{
    switch (session_wire::KindOf(frame.getDataType()))
    {
    case MULTI_DATA_TYPE::CREATE_SESSION_RESULT: OnSessionResult(frame, false); break;
    case MULTI_DATA_TYPE::JOIN_SESSION_RESULT: OnSessionResult(frame, true); break;
    case MULTI_DATA_TYPE::CONNECT_SESSION_RESULT: OnConnectResult(frame); break;
    case MULTI_DATA_TYPE::GAME_START_RESULT:
        // The cast selects the part of the record that holds the result, and a frame that cannot
        // be read changes neither flag.
        if (session_wire::Read(frame, static_cast<session_wire::ResultOnly&>(matchingMessage->mesgamestartresult)))
        {
            const uint16_t result = matchingMessage->mesgamestartresult.result;
            if (result != session_wire::Success)
            {
                SetError(static_cast<NET_ERROR>(result));
            }
            // The two flags are set as opposites: success lets MoveMatching leave
            // SESSION_START_WAIT, a refusal makes GameStart usable again.
            _isGameStart = result == session_wire::Success;
            _isGameStartEnabled = result != session_wire::Success;
        }
        break;
    case MULTI_DATA_TYPE::GET_SESSION_MEMBER_RESULT: OnMemberList(frame); break;
    case MULTI_DATA_TYPE::CHANGE_SESSION_STATUS_RESULT: {
        auto& status = static_cast<session_wire::SessionStatusResult&>(matchingMessage->meschangesessionstatusresult);
        if (!session_wire::Read(frame, status))
        {
            break;
        }
        if (status.result != session_wire::Success)
        {
            SetError(static_cast<NET_ERROR>(status.result));
            break;
        }
        sessionStatus = static_cast<SESSION_STATUS>(status.status);
        // The status change itself succeeded, but BREAK means that the room is gone, so it is
        // reported as an error too.
        if (sessionStatus == SESSION_STATUS::BREAK)
        {
            SetError(NET_ERROR::CLOSE_SESSION);
        }
        break;
    }
    case MULTI_DATA_TYPE::CHAR_SELECT: OnCharSelect(frame); break;
    case MULTI_DATA_TYPE::LAST_SELECT:
        // The sender is checked before the record is read, so a selection from a guest cannot
        // overwrite the host's.
        if (IsFromHost(frame) &&
            session_wire::Read(frame, static_cast<LastSelectRecord&>(matchingMessage->meslastselectrecv)))
        {
            _isLastSelectRecv = true;
        }
        break;
    case MULTI_DATA_TYPE::GAME_READY: OnGameReady(frame); break;
    case MULTI_DATA_TYPE::GAME_START_SYNC:
        if (IsFromHost(frame))
        {
            _isGameStartSync = true;
        }
        break;
    default: break;
    }
}

void MultiManager::OnSessionResult(const SocketData& frame, bool isJoin)
{
    // A host asks to make a room and a guest to join one; the result of the other request answers nothing that this
    // client asked. A crowded server tells a newcomer whose request it has not read both, each in its own words.
    if (isJoin == _isHost)
    {
        return;
    }
    // Decoded into a value of its own first, so an unreadable frame leaves the stored result
    // untouched.
    const auto read = session_wire::SessionResult::Read(frame.Payload());
    if (!read)
    {
        return;
    }
    session_wire::SessionResult& result =
        isJoin ? matchingMessage->mesjoinsessionresult : matchingMessage->mescreatesessionresult;
    result = *read;
    if (result.result != session_wire::Success)
    {
        SetError(static_cast<NET_ERROR>(result.result));
        closeSession();
        setDisconnect();
    }
    else
    {
        // The server gives this client its identity in the frame's header, not in the payload.
        // OnConnectResult and the host test in OnMemberList both rely on this userId.
        userId = frame.getUserId();
        sessionTime = frame.getSessionTime();
        sessionId = frame.getSessionId();
        SessionAddress = result.domainName;
        SessionPort = result.portNo;
        // A guest plays what the room was made for, so the quest and world it asked with give way
        // to the room's. A host's own values stand.
        if (isJoin)
        {
            questId = result.questId;
            worldId = result.worldId;
        }
    }
    // Done on failure as well, and so is the flag after it: MoveMatching then leaves its wait at
    // once and need not run into the timeout.
    setDisconnectCheckOff();
    (isJoin ? matchingMessage->IsJoinResult : matchingMessage->IsCreateResult) = true;
}

void MultiManager::OnConnectResult(const SocketData& frame)
{
    auto& result = static_cast<session_wire::ConnectSessionResult&>(matchingMessage->mesconnectsessionresult);
    if (!session_wire::Read(frame, result))
    {
        return;
    }
    if (result.result != session_wire::Success)
    {
        SetError(static_cast<NET_ERROR>(result.result));
        closeSession();
        setDisconnect();
    }
    else
    {
        // Creates this client's own entry. It has to come before the first member list, because
        // createUserInfo ignores an id it already has and the list adds members with isMyself
        // false.
        createUserInfo(userId, shortId, true);
    }
    matchingMessage->IsConnectResult = true;
}

// Brings userInfoList in line with the server's list. Before the start, members who left are
// deleted and the rest put in order; during play they stay, marked as disconnected, because their
// characters still have to be handed over.
void MultiManager::OnMemberList(const SocketData& frame)
{
    auto& list = static_cast<session_wire::SessionMembers&>(matchingMessage->mesgetsessionmemberresult);
    if (!session_wire::Read(frame, list))
    {
        return;
    }
    // Taken before the new members are added, so that only those who were here already are tested
    // for having left.
    std::vector<uint32_t> oldIds;
    std::ranges::transform(userInfoList, std::back_inserter(oldIds), &MultiUserInfo::userId);
    std::vector<uint32_t> newIds;
    for (size_t slot = 0; slot < list.userid.size(); ++slot)
    {
        // Id 0 marks an empty place. Leaving it out closes the gaps: places 7, 0, 9 give 7 order 0
        // and 9 order 1.
        if (list.userid[slot] != 0)
        {
            newIds.push_back(list.userid[slot]);
            createUserInfo(list.userid[slot], list.shortid[slot], false);
        }
    }
    const auto isGone = [&newIds](uint32_t id) { return std::ranges::find(newIds, id) == newIds.end(); };
    if (_isGameStart)
    {
        for (const uint32_t id : oldIds)
        {
            const Shared<MultiUserInfo> member = getUserInfo(id);
            // The isConnect test makes each departure count once, although later lists lack the
            // same id again.
            if (isGone(id) && member && member->isConnect)
            {
                addConnectList(false, id);
                member->isConnect = false;
            }
        }
    }
    else
    {
        for (const uint32_t id : oldIds)
        {
            if (isGone(id))
            {
                deleteUserInfo(id);
            }
        }
        for (const auto& member : userInfoList)
        {
            const auto place = std::ranges::find(newIds, member->userId);
            member->order = place != newIds.end() ? static_cast<int>(place - newIds.begin()) : 0;
        }
        // GetHostUserInfo takes the first connected entry and SendLastSelect copies from the
        // front, so the list itself has to be in party order.
        std::ranges::stable_sort(userInfoList, {}, [](const auto& member) { return member->order; });
        _isChangeMember = true;
        isSendSelect = true;
        // Set only before the start. During play it keeps naming the creator, which
        // IsConnectCreateUser and IsFromHost depend on.
        createUserId = list.hostid;
    }
    // Unlike createUserId this also follows the list during play, so a client can become host
    // after the start.
    _isHost = list.hostid == userId;
    if (!_isGameStart)
    {
        if (_isHost)
        {
            matchingMessage->sendGameReady(false);
        }
        else
        {
            matchingMessage->resendGameReady();
        }
    }
    sessionStatus = static_cast<SESSION_STATUS>(list.status);
    matchingMessage->IsMemberList = true;
}

void MultiManager::OnCharSelect(const SocketData& frame)
{
    CharSelectRecord& select = matchingMessage->mescharselrecv;
    if (!session_wire::Read(frame, select))
    {
        return;
    }
    if (const Shared<MultiUserInfo> member = getUserInfo(frame.getUserId()))
    {
        for (size_t slot = 0; slot < select.selectId.size(); ++slot)
        {
            // Converted slot by slot, so one unusable value empties its own slot and leaves the
            // other alone.
            member->selectId[slot] = multi_manager_matching::SelectPosition(select.selectId[slot]);
        }
    }
    // Raised even when the sender is not in the member list; the record then holds the frame's
    // values, but no member has changed.
    _isCharacterSelect = true;
}

void MultiManager::OnGameReady(const SocketData& frame)
{
    GameReadyRecord& ready = matchingMessage->mesgamereadyrecv;
    if (!session_wire::Read(frame, ready))
    {
        return;
    }
    if (const Shared<MultiUserInfo> member = getUserInfo(frame.getUserId()))
    {
        // Only 1 means ready; any other value takes the readiness back.
        member->isReady = ready.status == 1;
    }
    _isGameReady = true;
}

bool MultiManager::IsFromHost(const SocketData& frame) const
{
    const uint32_t sender = frame.getUserId();
    // Id 0 is refused first, since it would otherwise match a createUserId that is still 0. The
    // last clause accepts this client's own frames when it has become host.
    return sender != 0 && (sender == createUserId || (sender == userId && _isHost));
}

void MultiManager::SendLastSelect()
{
    LastSelectRecord selects;
    // Bounded by both lengths: surplus members are left out, and entries without a member keep
    // their initial values.
    for (size_t k = 0; k < selects.selectData.size() && k < userInfoList.size(); ++k)
    {
        LastSelectData& entry = selects.selectData[k];
        entry.userId = userInfoList[k]->userId;
        for (size_t slot = 0; slot < entry.selectId.size(); ++slot)
        {
            entry.selectId[slot] = multi_manager_matching::SelectByte(userInfoList[k]->selectId[slot]);
        }
        // Works on the outgoing copy only. The member's own selectId stays as it was until
        // DeployLastSelectRecv.
        multi_manager_matching::FillEmptySelects(entry.selectId);
    }
    matchingMessage->sendLastSelect(selects);
}

void MultiManager::SetSelectCharacter(const std::vector<int>& positions)
{
    const Shared<MultiUserInfo> own = getUserInfo(userId);
    // After the start the host's selection is final, so later choices are dropped, as are those
    // made before this client has an entry.
    if (_isGameStart || !own)
    {
        return;
    }
    // A missing position clears its slot: {2} gives 2 and -1, and an empty list clears both.
    // Nothing is sent until SendSelectCharacter is called.
    own->selectId[0] = !positions.empty() ? positions[0] : -1;
    own->selectId[1] = positions.size() >= 2 ? positions[1] : -1;
}

void MultiManager::SendSelectCharacter()
{
    if (const Shared<MultiUserInfo> own = getUserInfo(userId))
    {
        matchingMessage->sendSelectChar(own->selectId);
    }
}

void MultiManager::DeployLastSelectRecv()
{
    for (const LastSelectData& entry : matchingMessage->meslastselectrecv.selectData)
    {
        // Entries with id 0 carry no member, and an id that has since left the list is skipped.
        if (const Shared<MultiUserInfo> member = entry.userId != 0 ? getUserInfo(entry.userId) : nullptr)
        {
            // The host's choice is final and taken as it stands. A position outside the party is harmless: the
            // lobby's look-ups of a member's character bring none for it, and that slot stays out of the battle.
            member->selectId = {entry.selectId[0], entry.selectId[1]};
        }
    }
}
