#include "app/overlay/ConnectionWaiting.h"

#include "ui/framework/overlays/NowLoading.h"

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
    // One sign at a time: while the loading sign stands, it already tells the player to wait, and the spinner's words
    // beside it would only say so twice. The cover still catches every touch, and the spinner comes as soon as the
    // loading sign goes if the wait has lasted long enough.
    const bool isLoadingSignUp = loading_sign::IsUp();
    if (isLoadingSignUp && ConnectingObj->IsActiveSelf())
        ConnectingObj->SetActive(false);
    if (!IsBusy() || ConnectingObj->IsActiveSelf())
        return;
    _WaitingTimer += engine::Time::Delta();
    if (_WaitingTimer >= WaitingTime && !isLoadingSignUp)
        ConnectingObj->SetActive(true);
}
