// What the host tells the guests of the light boss at each turn change: its barrier and the smashes it took.
#include "battle/enemy/boss/em024/Em024.h"
#include "battle/framework/GameMain.h"
#include "net/multi/sync/EnemyMessages.h"

void Em024::SendUnitTurnSyncEm024()
{
    const Ref<GameMain> game = GameMain::Instance();
    if (!game->IsMulti || !game->IsMaster)
        return;
    msgEm024Sync->IsBarrier = isBarrier;
    msgEm024Sync->smashnum = static_cast<uint8_t>(smashnum & 0xFF);
    msgEm024Sync->send(false, true);
}

void Em024::RecvUnitTurnSyncEm024()
{
    const Ref<GameMain> game = GameMain::Instance();
    if (!game->IsMulti || game->IsMaster)
        return;
    MsgEm024Sync& msg = *msgEm024Sync;
    const int count = msg.getReceiveDataNum();
    for (int index = 0; index < count; ++index)
    {
        if (!msg.receiveDataToClass(index, false))
            continue;
        isBarrier = msg.IsBarrier;
        smashnum = msg.smashnum;
        SetBarrier(msg.IsBarrier);
    }
    if (count > 0)
        msg.deleteReceiveDataAll();
}
