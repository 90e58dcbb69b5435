// What the host tells the guests of the ice dragon at each turn change: its ice, its counter anger and its targets.
#include "battle/character/PlayerBase.h"
#include "battle/enemy/boss/em004/Em004.h"
#include "battle/framework/GameMain.h"
#include "net/multi/sync/EnemyMessages.h"

namespace em004_sync
{
// Host and guests must agree on these values, as they travel as raw bits. Wood and water have
// separate bits, though a message fills only the set of the boss's current element.
enum Flag : uint16_t
{
    WOOD_ANGER = 0x0001,
    WOOD_PRE_DAMAGE = 0x0002,
    WOOD_FIRST = 0x0004,
    WATER_ANGER = 0x0008,
    WATER_PRE_DAMAGE = 0x0010,
    WATER_FIRST = 0x0020,
    ALL_ICE_BROKEN = 0x0040,
    BOUND_VOICE = 0x0080,
    COUNTER_DAMAGED = 0x0100,
    WEAK_ANGER = 0x0400,
};

uint16_t Bit(bool on, Flag flag)
{
    return on ? flag : 0;
}

/// Only a set bit raises the guest's flag; a clear one leaves it.
void Raise(bool& field, uint16_t flags, Flag flag)
{
    if ((flags & flag) != 0)
        field = true;
}
} // namespace em004_sync

void Em004::SendUnitTurnSyncEm004()
{
    using namespace em004_sync;
    const Ref<GameMain> game = GameMain::Instance();
    // Only the host of a multiplayer game sends; RecvUnitTurnSyncEm004 has the opposite test, so a
    // device never does both.
    if (!game->IsMulti || !game->IsMaster)
        return;
    const Anger& anger = *AngerCondition;
    MsgEm004Sync& msg = *msgEm004Sync;
    uint16_t flags = 0;
    int mask = 0;
    if (IsWater())
    {
        mask = IceManager_.LiveMask();
        flags |= Bit(OnAngerByPhysics(), WATER_ANGER) | Bit(IsPrePhisicsDamage(), WATER_PRE_DAMAGE) |
                 Bit(FirstOnAngerbyPhysics(), WATER_FIRST) | Bit(IsBreakenAllIce(), ALL_ICE_BROKEN);
    }
    else if (isWood())
    {
        flags |= Bit(anger.IsAngerByCounter(), WOOD_ANGER) |
                 Bit(anger.IsPreDamagedCauseOfCounterDamage(), WOOD_PRE_DAMAGE) |
                 Bit(anger.IsFirstAngerByCounter(), WOOD_FIRST);
    }
    // These three are sent whatever the element is, unlike the bits above.
    flags |= Bit(AlreadyBoundVoiceOnAnger, BOUND_VOICE) | Bit(anger.isCounterDamagedUntilTurn, COUNTER_DAMAGED) |
             Bit(IsDamagedWeakAnger, WEAK_ANGER);
    // Stays 0 unless the boss is water; the guest reads it only in its own water branch.
    msg.IceFlag = static_cast<uint32_t>(mask);
    // A UID of 0 stands for no player, and the guest then keeps the one it already has.
    msg.firstAttackedUID = firstAttackedPlayer ? firstAttackedPlayer->UID : 0;
    msg.lastAttackedUID = lastAttackedPlayer ? lastAttackedPlayer->UID : 0;
    msg.lastPassiveDamage = lastPassiveDamage;
    msg.Flags = flags;
    msg.send(false, true);
}

void Em004::RecvUnitTurnSyncEm004()
{
    using namespace em004_sync;
    const Ref<GameMain> game = GameMain::Instance();
    if (!game->IsMulti || game->IsMaster)
        return;
    MsgEm004Sync& msg = *msgEm004Sync;
    const int count = msg.getReceiveDataNum();
    if (count <= 0)
        return;
    Anger& anger = *AngerCondition;
    // Messages are applied in turn, so the last one read decides the ice and the passive damage,
    // while flags raised by any of them add up.
    for (int index = 0; index < count; ++index)
    {
        if (!msg.receiveDataToClass(index, false))
            continue;
        const uint16_t flags = msg.Flags;
        if (IsWater())
        {
            // Read again for each message, since the one before may have changed the ice.
            const int live = IceManager_.LiveMask();
            for (int slot = 0; slot < maxIceNum; ++slot)
            {
                const int bit = 1 << slot;
                const bool wanted = (msg.IceFlag & static_cast<uint32_t>(bit)) != 0;
                // Only slots that differ are touched, so matching ice is not spawned or shattered
                // again. With IceFlag 5 and a live mask of 3, slot 0 stays, slot 1 is destroyed
                // and slot 2 is spawned.
                if (wanted && (live & bit) == 0)
                    IceManager_.SpawnPinPointIce(static_cast<FrozenAttachPoint>(bit), 1, true);
                else if (!wanted && (live & bit) != 0)
                    IceManager_.DestroyPinPointIce(bit);
            }
            // As with Raise, a clear bit does not reset anything: a guest that already has the
            // flag keeps it.
            if ((flags & WATER_ANGER) != 0)
                SetOnAngerByPhysics(true);
            if ((flags & WATER_PRE_DAMAGE) != 0)
                SetIsPrePhisicsDamage(true);
            if ((flags & WATER_FIRST) != 0)
                SetFirstOnAngerbyPhysics(true);
            if ((flags & ALL_ICE_BROKEN) != 0)
                IceManager_.SetIsBrokenAllIce(true);
        }
        else if (isWood())
        {
            Raise(anger.onAngerbyMagic, flags, WOOD_ANGER);
            Raise(anger.isPreMagicDamege, flags, WOOD_PRE_DAMAGE);
            Raise(anger.firstOnAngerbyMagic, flags, WOOD_FIRST);
        }
        // The UIDs are turned back into this device's own player objects. If no player matches,
        // the previous reference stays.
        for (const Ref<PlayerBase>& player : game->Players)
        {
            if (msg.firstAttackedUID != 0 && player->UID == msg.firstAttackedUID)
                firstAttackedPlayer = player;
            if (msg.lastAttackedUID != 0 && player->UID == msg.lastAttackedUID)
                lastAttackedPlayer = player;
        }
        Raise(AlreadyBoundVoiceOnAnger, flags, BOUND_VOICE);
        Raise(anger.isCounterDamagedUntilTurn, flags, COUNTER_DAMAGED);
        Raise(IsDamagedWeakAnger, flags, WEAK_ANGER);
        lastPassiveDamage = msg.lastPassiveDamage;
    }
    // Drops what was read, so the next turn change does not apply the same messages again.
    msg.deleteReceiveDataAll();
}
