/*
 * Counts down while a player's move or a sync is awaited and shows the last seconds on the battle
 * HUD. TimerOn starts a wait, Move advances it by the frame time, and the outcome is read from
 * IsDisconnect and IsTimeoutOnce.
 */
#include "net/multi/DisconnectTimer.h"

#include "battle/framework/GameMain.h"
#include "ui/battle/BattleHudManager.h"

void DisconnectTimer::TimerOn(DISCONNECT_TYPE type, float seconds, float dispTime, int order, bool hasMasterPassed)
{
    _isMove = true;
    _type = type;
    _timebase = seconds;
    _timer = seconds;
    _disptime = dispTime;
    _order = order;
    _dispColorIndex = hasMasterPassed ? 1 : 0;
}

void DisconnectTimer::TimerOff()
{
    _isMove = false;
    TimerDispOff();
}

void DisconnectTimer::Move()
{
    if (!_isMove || !GameMain::Instance())
    {
        return;
    }
    // Once at 0 the timer skips this block, so Expire runs once per countdown until TimerOn or
    // RestartTimer sets it again.
    if (_timer > 0)
    {
        _timer = std::max(_timer - GameMain::DeltaTimeSec(), 0.0f);
        if (_timer == 0)
        {
            Expire();
        }
    }
    const Ref<BattleHudManager> hud = BattleHudManager::Instance();
    if (hud && _timer < _disptime)
    {
        const bool isStayUser = _type != DISCONNECT_TYPE::OPERATE_MASTER;
        hud->MultiControlInActive(engine::ToInt(_timer), _order, isStayUser, _dispColorIndex);
    }
    else
    {
        TimerDispOff();
    }
}

void DisconnectTimer::Expire()
{
    if (_type == DISCONNECT_TYPE::OPERATE_MASTER)
    {
        // The first timeout makes the count 1 and sets IsTimeoutOnce, the second makes it 2 and
        // sets _isDisconnect. TimerOn leaves the count alone, so it adds up across turns until
        // Init.
        _isDisconnect = _isDisconnect || ++_timeoutCount >= TIMEOUT_NUM;
        IsTimeoutOnce = IsTimeoutOnce || !_isDisconnect;
    }
    else if (_type != DISCONNECT_TYPE::NONE && _type != DISCONNECT_TYPE::OPERATE_SLAVE)
    {
        _isDisconnect = true;
    }
}

void DisconnectTimer::TimerDispOff()
{
    if (const Ref<BattleHudManager> hud = BattleHudManager::Instance())
    {
        hud->MultiControlActive();
    }
}
