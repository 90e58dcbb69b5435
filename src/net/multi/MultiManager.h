#pragma once

#include "core/Core.h"
#include "core/Singleton.h"
#include "net/multi/DisconnectTimer.h"
#include "net/multi/MatchingMessage.h"
#include "net/multi/MultiConnection.h"
#include "net/multi/sync/BattleMessages.h"
#include "net/multi/wire/NetError.h"

enum class GAME_MODE
{
    NONE,
    SINGLE,
    MULTI,
};

/// Where the handshake with the matching and session servers stands; it only ever moves forward.
enum class MATCH_RNO
{
    INVALID,
    MATCHING_CONNECT_WAIT,
    MATCHING_CREATE_WAIT,
    MATCHING_JOIN_WAIT,
    SESSION_CONNECT_WAIT,
    SESSION_JOIN_WAIT,
    SESSION_START_WAIT,
    SESSION_START_SYNC,
    SESSION_PLAYING,
};

/// One member of the session.
struct MultiUserInfo
{
    uint32_t userId = 0;
    int64_t shortId = 0;
    std::array<int, 2> selectId{-1, -1}; ///< The party positions of the characters that the member brings.
    int order = 0;
    bool isMyself = false;
    bool isConnect = false;
    bool isDisp = false; ///< Follows isConnect once the battle has taken the connect events.
    bool isReady = false;
    bool isPass = false; ///< The member's turn has been passed for silence before.
    bool isMaster = false;
};

/// A member came (true) or left (false).
struct ConnectInfo
{
    bool flag = false;
    uint32_t userId = 0;
};

/// The multiplayer session: its connection, its members, its own channels and its error.
class MultiManager : public Singleton<MultiManager>, public MultiConnection
{
public:
    // Handed out by the game server before every session; an initialisation keeps them.
    std::string MatchingAddress = "127.0.0.1";
    int MatchingPort = 20001;
    std::string AuthKey;

    // The session.
    std::string SessionAddress = "0.0.0.0";
    int SessionPort = 0;
    GAME_MODE gameMode = GAME_MODE::NONE;
    CREATE_TYPE createType = CREATE_TYPE::NONE;
    SESSION_STATUS sessionStatus = SESSION_STATUS::NONE;
    MATCH_RNO mRno = MATCH_RNO::INVALID;
    int questId = 0;
    int areaId = 0;
    int worldId = 0;
    uint32_t userId = 0;
    int64_t shortId = 0;
    uint32_t sessionTime = 0;
    uint32_t sessionId = 0;
    uint32_t createUserId = 0;
    float timeoutTimer = 0; ///< Seconds left for the running step of the handshake.

    Shared<MatchingMessage> matchingMessage;
    Shared<StampMessage> stampMessage;
    Shared<::MsgStageSync> MsgStageSync;
    Shared<::MsgBattleSync> MsgBattleSync;
    Shared<::MsgConnectSync> MsgConnectSync;
    Shared<::MsgAngerSync> MsgAngerSync;
    Shared<::MsgDieSync> MsgDieSync;
    Shared<::MsgContinueSync> MsgContinueSync;

    // Life cycle (MultiManager.cpp).
    void Init() override { InitManager(false); }
    void Move() override;
    void Final() override { FinalManager(); }
    /// Forgets the last session and creates the manager's channels anew, so that ids start over.
    void InitManager(bool startThread);
    /// Ends the session and the worker. The error's code stays readable.
    void FinalManager();
    /// The handshake is over: from now on the connection is watched and the battle's exchanges run.
    void BeginPlaying();
    void closeSession();
    /// Whether a frame of a session lasts at least its real length, for the partners on other devices. Where the only
    /// partners are in this process, as in a test whose guest never answers, the frames may run as fast as they can.
    bool KeepsRealTime = true;

    // The handshake and the lobby's requests (MultiManagerMatching.cpp).
    /// Asks the matching server for a new room, as its host.
    void CreateSession(int questid, int areaid, int worldid, CREATE_TYPE type);
    /// Joins the room with this number, or any open one with 0.
    void JoinSession(int questid, int areaid, int worldid, uint32_t sessionid, CREATE_TYPE type);
    void ChangeSessionStatus(SESSION_STATUS status);
    /// Only one request at a time: a refusal lets the host ask again.
    void GameStart();
    void GameReady(bool ready);
    void GameStartSync();
    /// Not called yet: an end of the session on a fatal error would call this.
    void shutDownSession();
    /// Not called yet: a session that is found broken would be marked through this.
    void setInvalid() { mRno = MATCH_RNO::INVALID; }
    void connectMatchingServer() { Reconnect(MatchingAddress, MatchingPort); }
    void connectSessionServer() { Reconnect(SessionAddress, SessionPort); }
    void setDisconnectCheckOff();
    /// Whether the worker runs.
    /// Not called yet: a screen that waits for the worker before it connects would ask this.
    bool isReady() const { return HasThread(); }
    bool isGameStart() const { return _isGameStart; }
    void setGameStart(bool started) { _isGameStart = started; }
    /// Not called yet: the host's start button, enabled once all are ready, would call this.
    void setGameStartEnabled(bool enabled) { _isGameStartEnabled = enabled; }
    bool IsGameStart() const { return gameMode != GAME_MODE::NONE && _isGameStart; }
    bool IsGameStartSync() const { return _isGameStartSync; }
    /// Not called yet: a step before the game's start would ask this.
    bool IsPreGameStart() const { return gameMode != GAME_MODE::NONE && _isGameStartSync; }
    bool IsGameReady() { return std::exchange(_isGameReady, false); }
    bool IsChangeMember() { return std::exchange(_isChangeMember, false); }
    bool IsCharacterSelect() { return std::exchange(_isCharacterSelect, false); }
    /// Not called yet: the choice of a character in the lobby would call this.
    void SetCharacerSelect(bool selected) { _isCharacterSelect = selected; }
    bool IsLastSelectRecv() const { return _isLastSelectRecv; }
    /// Not called yet: the last choice received from a peer would be kept through this.
    void SetLastSelectRecv(bool received) { _isLastSelectRecv = received; }
    /// Not called yet: a lobby step that reads the session's quest would call this.
    int GetQuestId() const { return questId; }
    /// Not called yet: a lobby step that reads the session's world would call this.
    int GetWorldId() const { return worldId; }
    /// Not called yet: a lobby step that reads the session's area would call this.
    int getAreaId() const { return areaId; }
    /// Not called yet: a lobby step that sets the session's quest would call this.
    void setQuestId(int id) { questId = id; }
    /// Not called yet: a lobby step that sets the session's area would call this.
    void setAreaId(int id) { areaId = id; }
    /// Not called yet: a lobby step that sets the session's world would call this.
    void setWorldId(int id) { worldId = id; }
    void setGameMode(GAME_MODE mode) { gameMode = mode; }
    /// Not called yet: a step before the game's start would set this.
    void setPreGameStart(bool started) { _isGameStartSync = started; }
    /// Not called yet: a lobby step that reads the session's state would call this.
    SESSION_STATUS GetSessionStatus() const { return sessionStatus; }
    /// Not called yet: a lobby step that sets the session's state would call this.
    void SetSessionStatus(SESSION_STATUS status) { sessionStatus = status; }
    /// Handles one frame of the matching channel; a frame that is short, or comes from the wrong member, changes
    /// nothing.
    void HandleMatchingFrame(const SocketData& frame);

    GAME_MODE getGameMode() const { return gameMode; }
    CREATE_TYPE GetCreateType() const { return createType; }
    uint32_t getUserId() const { return userId; }
    int64_t getShortId() const { return shortId; }
    uint32_t GetSessionId() const { return sessionId; }
    uint32_t getSessionTime() const { return sessionTime; }
    int64_t GetUniqueId() const { return static_cast<int64_t>(uint64_t{sessionTime} << 32 | sessionId); }
    /// Whether this device is in the room.
    bool IsConnect() const { return _isConnect; }
    bool IsStampDisp() const { return _isConnect; }
    bool IsHost() const { return _isHost; }
    void setHost(bool isHost) { _isHost = isHost; }

    void SetError(NET_ERROR error);
    void ClearError();
    bool IsError() const { return _isError; }
    NET_ERROR GetError() const { return netError; }
    const std::string& ServerError() const { return serverError; }
    /// The title and the message of the error.
    std::array<std::string, 2> GetErrorString() const { return NetError::Texts(netError); }
    /// Marks the session lost; an earlier error keeps its code.
    void setDisconnect();
    bool checkTimeout();
    static void LogError(const std::string& text);
    /// Whether the player has yet to be told of this device's disconnection.
    bool IsDisConnectDispMes() const { return _isDisConnectDispMes; }
    void ClearDisconnectDispMes() { _isDisConnectDispMes = false; }

    // Members (MultiManagerMembers.cpp). A uint32_t argument is a user id, an int64_t a short id.
    void createUserInfo(uint32_t id, int64_t memberShortId, bool isMyself);
    void deleteUserInfo(uint32_t id);
    void clearUserInfo() { userInfoList.clear(); }
    /// Not called yet: a message that names a peer by its short id would call this.
    int64_t getShortId(uint32_t id) const;
    std::vector<int64_t> GetShortIdList() const;
    /// -1 when the member is absent.
    int getPartyOrder(uint32_t id) const;
    /// This device's two party positions, -1 for none; ignored once the game has started.
    void SetSelectCharacter(const std::vector<int>& positions);
    void SendSelectCharacter();
    /// Every member takes the host's final choice.
    void DeployLastSelectRecv();
    const std::vector<Shared<MultiUserInfo>>& getUserInfo() const { return userInfoList; }
    Shared<MultiUserInfo> getUserInfo(uint32_t id) const;
    Shared<MultiUserInfo> getUserInfo(int64_t memberShortId) const;
    uint32_t getUserId(int64_t memberShortId) const;
    int GetPartyOrder(uint32_t id) const;
    int GetDispPartyOrder(uint32_t id) const;
    Shared<MultiUserInfo> GetHostUserInfo() const;
    uint32_t GetHostUserId() const;
    Shared<MultiUserInfo> GetMasterUserInfo() const;
    void setMaster(uint32_t id);
    int getConnectUserCount() const;
    int getDispMemberCount() const;
    /// Whether every other connected member is in the list.
    bool CheckSyncList(const std::vector<uint32_t>& ids) const;
    bool IsCreateUser() const { return createUserId == 0 || createUserId == userId; }
    bool IsConnectCreateUser() const;
    void addConnectList(bool flag, uint32_t id) { connectList.push_back({flag, id}); }
    /// Not called yet: a new session that forgets earlier peers would call this.
    void clearConnectList() { connectList.clear(); }
    /// Whether the member's first pending event is an arrival.
    /// Not called yet: a lobby that greets a newly joined peer would call this.
    bool checkNewConnect(uint32_t id) const;
    /// Not called yet: a lobby that shows who opened the room would call this.
    uint32_t getCreateUserId() const { return createUserId; }
    /// Not called yet: a lobby that records who opened the room would call this.
    void setCreateUserId(uint32_t id) { createUserId = id; }
    /// Hands over the pending connect events; departed members stop being shown.
    void getConnectList(std::vector<ConnectInfo>& events);
    bool checkDisconnect(uint32_t id) const;
    bool checkDisconnect() const;
    /// Shares the characters of departed members among the others.
    void changePlayUser();
    void SetTurnPass();
    bool GetTurnPass() const;

    // The battle's exchanges (MultiManagerBattle.cpp).
    void SendStamp(uint8_t stampId);
    // The stamps that have come, oldest first; the sender of the oldest, or 0, and its stamp.
    int GetStampDataNum() const { return stampMessage ? stampMessage->getReceiveDataNum() : 0; }
    uint32_t GetStampUserIdFirst() const;
    uint8_t GetStampIdFirst() const;
    void DeleteStampDataFirst() const;
    void sendDieSync(uint32_t uid);
    void sendContinueSync(bool isContinue);
    /// False while no answer has arrived.
    bool recvContinueSync(bool& isContinue);
    void OnDisconnectTimer(::DisconnectTimer::DISCONNECT_TYPE type, float seconds, float dispTime, int order);
    void OffDisconnectTimer();
    void RestartDisconnectTimer() { DisconnectTimer.RestartTimer(); }
    bool IsDisconnectTimerMove() const { return DisconnectTimer.IsMove(); }
    bool IsDisconnectTimeOutOnce() const { return DisconnectTimer.IsTimeoutOnce; }

protected:
    void OnFirstFrame() override;
    void OnFrame() override { Move(); }
    void OnLateFrame() override { sendSocketDataEntry(); }
    void OnDestroyed() override;

private:
    static constexpr std::chrono::milliseconds MaxFrameHold{100};

    void ResetSessionFlags();
    void CreateChannels();
    void KeepRealTime();
    void StartHandshake(int questid, int areaid, int worldid, CREATE_TYPE type);
    void HandleMatchingFrames();
    void MoveMatching();
    bool CheckHandshakeTimeout();
    void OnSessionResult(const SocketData& frame, bool isJoin);
    void OnConnectResult(const SocketData& frame);
    void OnMemberList(const SocketData& frame);
    void OnCharSelect(const SocketData& frame);
    void OnGameReady(const SocketData& frame);
    /// Whether the frame comes from the host, whose word alone counts for the last select and the start sync.
    bool IsFromHost(const SocketData& frame) const;
    void SendLastSelect();
    void MovePlaying();
    void EndSession(NET_ERROR error);
    void ExchangeStamps();
    void sendConnectSync();
    void recvDieSync();

    std::vector<Shared<MultiUserInfo>> userInfoList;
    std::vector<ConnectInfo> connectList;
    ::DisconnectTimer DisconnectTimer;
    NET_ERROR netError = NET_ERROR::SUCCESS;
    std::string serverError;
    float _SecondsSinceSend = 0;
    std::chrono::steady_clock::time_point _LastFrame;
    bool _isError = false;
    bool _isConnect = false;
    bool _isHost = false;
    bool _isDisconnectCheck = false;
    bool _isDisConnectDispMes = false;
    bool _isGameStart = false;
    bool _isGameStartEnabled = true;
    bool _isLastSelectRecv = false;
    bool _isGameReady = false;
    bool _isCharacterSelect = false;
    bool _isChangeMember = false;
    bool _isGameStartSync = false;
    bool isSendSelect = false;
};
