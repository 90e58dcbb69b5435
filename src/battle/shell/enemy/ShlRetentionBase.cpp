#include "battle/shell/enemy/ShlRetentionBase.h"

#include "battle/framework/GameMain.h"

REFLECT(ShlRetentionBase, ShlBase);

void ShlRetentionBase::Init()
{
    ShlBase::Init();
    RecvUnitTurnSync.Add(this, &ShlRetentionBase::RecvUnitTurnSyncRetentionShl);
}

void ShlRetentionBase::Final()
{
    ShlBase::Final();
    RecvUnitTurnSync.Remove(this, &ShlRetentionBase::RecvUnitTurnSyncRetentionShl);
}

void ShlRetentionBase::ActIdle(bool send)
{
    KillRequest();
    if (send && GameMain::Instance()->IsMulti && GameMain::Instance()->IsMaster)
    {
        msgRetentionShlSync->action = MsgRetentionShlSync::IDLE;
        msgRetentionShlSync->send();
    }
    OnIdle();
}

void ShlRetentionBase::OnResurrect()
{
    IsIdling = false;
    ShlResurrect();
}

void ShlRetentionBase::RecvUnitTurnSyncRetentionShl()
{
    bool isSpentOnHost = false;
    while (msgRetentionShlSync->receiveDataToClass(true))
        isSpentOnHost |= msgRetentionShlSync->action == MsgRetentionShlSync::IDLE;
    if (isSpentOnHost)
        KillRequest();
    else if (IsIdling)
        OnResurrect();
}
