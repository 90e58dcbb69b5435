/*
 * Keeps barrel breaks in step between host and guests. The host sends a break message from
 * ActBreak, and TakeAnnouncedBreak picks it up, during Move for Om0500 but at the turn sync for
 * Om0601. The turn handlers compare the result with the state machine and break or restore the
 * barrel.
 */
#include "battle/object/barrel/Barrels.h"

#include "battle/framework/GameMain.h"
#include "core/fsm/Fsm.h"

REFLECT(OmBarrelBase, OmBase);
REFLECT(Om0500, OmBarrelBase);
REFLECT(Om0600, Om0500);
REFLECT(Om0601, OmBarrelBase);

void OmBarrelBase::Init()
{
    OmBase::Init();
    RecvUnitTurnSync.Add(this, &OmBarrelBase::RecvUnitTurnSyncTaruBomb);
}

void OmBarrelBase::Final()
{
    OmBase::Final();
    msgTaruSync->releaseNetworkId();
}

void OmBarrelBase::AnnounceBreak() const
{
    if (!GameMain::Instance()->IsMulti || !GameMain::Instance()->IsMaster)
        return;
    msgTaruSync->action = MsgTaruSync::BREAK;
    msgTaruSync->send();
}

bool OmBarrelBase::TakeAnnouncedBreak() const
{
    bool isBroken = false;
    for (int index = 0; index < msgTaruSync->getReceiveDataNum(); ++index)
        isBroken |= msgTaruSync->receiveDataToClass(index, false) && msgTaruSync->action == MsgTaruSync::BREAK;
    // Emptying the queue makes an announcement count once. The loop has gone through all messages
    // by now, so one BREAK among several is enough.
    msgTaruSync->deleteReceiveDataAll();
    return isBroken;
}

void Om0500::Move()
{
    OmBarrelBase::Move();
    DieReq = DieReq || TakeAnnouncedBreak();
}

void Om0500::ActBreak()
{
    // A guest does not decide the break: its DieReq waits for the host's message.
    if (!GameMain::Instance()->IsMaster)
        return;
    AnnounceBreak();
    DieReq = true;
}

void Om0500::RecvUnitTurnSyncTaruBomb()
{
    const bool isStanding = Fsm->CurrentState().Name == "wait";
    if (DieReq && isStanding)
    {
        Fsm->ShiftState(Fsm->IsStateExist("break_sync") ? "break_sync" : "break");
    }
    else if (!DieReq && !isStanding)
    {
        // The barrel has left its waiting state here without a confirmed break, so it is put back.
        Fsm->ShiftState("wait");
        OmResurrect();
    }
}

void Om0601::RecvUnitTurnSyncTaruBomb()
{
    const bool isStanding = Fsm->CurrentState().Name == "Wait";
    if (TakeAnnouncedBreak())
    {
        KillRequest();
    }
    else if (!isStanding)
    {
        Fsm->ShiftState("Wait");
        OmResurrect();
    }
}
