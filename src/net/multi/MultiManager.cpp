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

void MultiManager::CreateChannels()
{
    // TODO(MatchingMessage): the lobby's channel and its two start-sync records take these three ids.
    _LobbyChannels = {New<MultiMessage>(), New<MultiMessage>(), New<MultiMessage>(MULTI_DATA::NETWORK_ID_MATCHING)};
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
    ResetSessionFlags();
}

void MultiManager::ResetSessionFlags()
{
    gameMode = GAME_MODE::NONE;
    _isError = false;
    _isConnect = false;
    _isHost = false;
    _isPlaying = false;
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
    _isPlaying = true;
}

void MultiManager::closeSession()
{
    RequestThreadState(THREAD_RNO::CLOSE);
    _isPlaying = false;
}

void MultiManager::Move()
{
    if (HasThreadDied())
    {
        LogError("thread error:Stopped");
        StopThread();
        SetError(NET_ERROR::THREAD_NOT_ALIVE);
    }
    if (_isDisconnectCheck && !isConnect())
    {
        setDisconnect();
    }
    // TODO(MatchingMessage): the handshake with the matching and session servers, which ends in BeginPlaying.
    if (_isPlaying)
    {
        MovePlaying();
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
    _isPlaying = false;
}

bool MultiManager::checkTimeout()
{
    timeoutTimer -= engine::Time::Delta();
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
