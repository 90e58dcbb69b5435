/*
 * Drives the session from the main thread: Init wipes the last session and builds the channels,
 * Move runs once a frame, and Final stops the worker. Move handles arrived frames before it looks
 * for a dead worker or a lost connection, so that what came in time still counts, and runs
 * MoveMatching after both checks. The flags set here decide which of these steps act.
 */
#include "net/multi/MultiManager.h"

#include "app/GameDateTimeSystem.h"

REFLECT(MultiManager, engine::Component);

void MultiManager::OnFirstFrame()
{
    // A lobby that was quicker than the first frame has initialised the manager already.
    if (!stampMessage)
    {
        Init();
    }
}

void MultiManager::OnDestroyed()
{
    Final();
    Singleton::OnDestroyed();
}

void MultiManager::InitManager(bool startThread)
{
    ResetConnection();
    ResetSessionFlags();
    ClearError();
    _SecondsSinceSend = 0;
    createUserId = 0;
    questId = 0;
    areaId = 0;
    worldId = 0;
    sessionTime = 0;
    sessionId = 0;
    userId = 0;
    shortId = 0;
    if (startThread)
    {
        initThread(false);
    }
    CreateChannels();
}

// Keep the order: automatic ids are handed out in turn and arriving frames are routed by id, so
// devices that create these channels in different orders would not understand each other.
void MultiManager::CreateChannels()
{
    // Its two start-sync records take the first two automatic ids.
    matchingMessage = New<MatchingMessage>();
    stampMessage = New<StampMessage>();
    MsgStageSync = New<::MsgStageSync>();
    MsgBattleSync = New<::MsgBattleSync>();
    MsgConnectSync = New<::MsgConnectSync>();
    MsgAngerSync = New<::MsgAngerSync>();
    MsgDieSync = New<::MsgDieSync>();
    MsgContinueSync = New<::MsgContinueSync>();
}

void MultiManager::FinalManager()
{
    StopThread();
    // Lowers the error flag but leaves netError, so IsError turns false while GetError still gives
    // the cause.
    ResetSessionFlags();
}

void MultiManager::ResetSessionFlags()
{
    mRno = MATCH_RNO::INVALID;
    gameMode = GAME_MODE::NONE;
    _isGameStart = false;
    _isGameStartEnabled = true;
    _isLastSelectRecv = false;
    _isGameReady = false;
    _isCharacterSelect = false;
    _isChangeMember = false;
    _isGameStartSync = false;
    isSendSelect = false;
    _isError = false;
    _isConnect = false;
    _isHost = false;
    _isDisconnectCheck = false;
    _isDisConnectDispMes = false;
    DisconnectTimer.Init();
    userInfoList.clear();
    connectList.clear();
}

void MultiManager::BeginPlaying()
{
    gameMode = GAME_MODE::MULTI;
    _isConnect = true;
    _isDisconnectCheck = true;
    mRno = MATCH_RNO::SESSION_PLAYING;
}

void MultiManager::closeSession()
{
    RequestThreadState(THREAD_RNO::CLOSE);
}

// Peers wait for each other in real time, so while a session is under way a frame of a virtual clock takes at least
// its real length; otherwise a fast device would time its partners out.
void MultiManager::KeepRealTime()
{
    const auto now = std::chrono::steady_clock::now();
    if (KeepsRealTime && mRno != MATCH_RNO::INVALID && _LastFrame != std::chrono::steady_clock::time_point())
    {
        // With a delta of 16 ms and 5 ms already spent, this sleeps for 11 ms; a delta of 500 ms
        // is cut to 100 ms from now. An end already past does not wait.
        const auto frameEnd = _LastFrame + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                               std::chrono::duration<float>(engine::Time::UnscaledDelta()));
        std::this_thread::sleep_until(std::min(frameEnd, now + MaxFrameHold));
    }
    _LastFrame = std::chrono::steady_clock::now();
}

void MultiManager::Move()
{
    KeepRealTime();
    HandleMatchingFrames();
    if (HasThreadDied())
    {
        LogError("thread error:Stopped");
        // Joining the ended worker makes HasThreadDied false again, so the error is raised once.
        // It is set before the connection check below, whose setDisconnect then keeps it.
        StopThread();
        SetError(NET_ERROR::THREAD_NOT_ALIVE);
    }
    if (_isDisconnectCheck && !isConnect())
    {
        setDisconnect();
    }
    MoveMatching();
    // A choice made before this device is in the room stays pending until it is.
    if (isSendSelect && _isConnect)
    {
        isSendSelect = false;
        SendSelectCharacter();
    }
}

void MultiManager::SetError(NET_ERROR error)
{
    netError = error;
    serverError = NetError::Name(error);
    _isError = error != NET_ERROR::SUCCESS;
}

void MultiManager::ClearError()
{
    netError = NET_ERROR::SUCCESS;
    serverError.clear();
    _isError = false;
}

void MultiManager::setDisconnect()
{
    if (!_isError)
    {
        SetError(NET_ERROR::DISCONNECT);
    }
    _isDisconnectCheck = false;
    _isConnect = false;
    _isDisConnectDispMes = true;
    mRno = MATCH_RNO::INVALID;
}

bool MultiManager::checkTimeout()
{
    timeoutTimer -= engine::Time::Delta();
    // Exactly 0 still counts as in time: with 0.5 s left and frames of 0.25 s, the third call
    // times out.
    if (timeoutTimer >= 0)
    {
        return false;
    }
    SetError(NET_ERROR::TIMEOUT);
    return true;
}

void MultiManager::LogError(const std::string& text)
{
    Log::Error(" [{}] : {}", GameDateTimeSystem::Instance()->Now().ToString("HH:mm:ss"), text);
}
