#pragma once

#include "battle/shell/framework/ShlBase.h"
#include "net/multi/sync/EnemyMessages.h"

/// A shell that ends at the same turn change on every device. When it is spent it only goes idle; a guest brings it
/// back unless the host says that its own copy is spent too.
class ShlRetentionBase : public ShlBase
{
public:
    bool IsIdling = false;

    void Init() override;
    void Final() override;
    void KillRequestSendMsg() override { ActIdle(true); }
    void ActIdle(bool send);

protected:
    virtual void OnIdle() { IsIdling = true; }
    virtual void OnResurrect();

private:
    void RecvUnitTurnSyncRetentionShl();

    Shared<MsgRetentionShlSync> msgRetentionShlSync = New<MsgRetentionShlSync>();
};
