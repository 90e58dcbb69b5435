#pragma once

/// The countdown that passes the turn of a silent player and ends a session whose members stop answering.
class DisconnectTimer
{
public:
    enum class DISCONNECT_TYPE
    {
        NONE,
        OPERATE_MASTER, ///< This device waits for its own player.
        OPERATE_SLAVE,  ///< This device waits for another member's player.
        TURN_SYNC_START,
        TURN_SYNC_UNIT,
        TURN_SYNC_MASTER,
        TURN_SYNC_SLAVE,
    };

    bool IsTimeoutOnce = false; ///< This device's player has let the countdown run out once.

    void Init() { *this = {}; }
    /// The countdown shows below `dispTime` seconds, over party slot `order`.
    void TimerOn(DISCONNECT_TYPE type, float seconds, float dispTime, int order, bool hasMasterPassed);
    void TimerOff();
    void RestartTimer() { _timer = _timebase; }
    void Move();

    bool IsMove() const { return _isMove; }
    bool IsDisconnect() const { return _isDisconnect; }
    DISCONNECT_TYPE Type() const { return _type; }

private:
    static constexpr int TIMEOUT_NUM = 2;

    void Expire();
    static void TimerDispOff();

    bool _isMove = false;
    bool _isDisconnect = false;
    DISCONNECT_TYPE _type = DISCONNECT_TYPE::NONE;
    float _timebase = 0;
    float _timer = 0;
    float _disptime = 0;
    int _order = 0;
    int _timeoutCount = 0;
    int _dispColorIndex = 0;
};
