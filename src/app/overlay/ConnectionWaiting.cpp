#include "app/overlay/ConnectionWaiting.h"

REFLECT(ConnectionWaiting, HudManagerBase, FIELDS(ConnectingObj, WaitingTime));

void ConnectionWaiting::RequestStart()
{
    Restart();
    _RequestStartAllCanvases();
}

void ConnectionWaiting::RequestEnd()
{
    Restart();
    _RequestEndAllCanvases();
}

void ConnectionWaiting::Restart()
{
    ConnectingObj->SetActive(false);
    _WaitingTimer = 0.0f;
    _ClearRequests();
}

void ConnectionWaiting::OnFrame()
{
    if (!IsBusy() || ConnectingObj->IsActiveSelf())
        return;
    _WaitingTimer += engine::Time::Delta();
    if (_WaitingTimer >= WaitingTime)
        ConnectingObj->SetActive(true);
}
