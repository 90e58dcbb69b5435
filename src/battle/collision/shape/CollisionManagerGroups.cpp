/*
 * Turns tables of who may touch whom into the bit masks that the contact callbacks compare. A
 * unit's own group gives one active bit, and that group's column gives a passive mask of the
 * groups that may act on it. A contact passes when the actor's active mask and the receiver's
 * passive mask share a bit.
 */
#include "battle/collision/shape/CollisionManager.h"

// clang-format off
// Columns, like rows: PLAYER, ENEMY, BOSS, OM, NPC.
const CollisionManager::GroupTable CollisionManager::HitGroupTbl{{
    {0, 1, 1, 1, 1}, // PLAYER
    {1, 0, 0, 0, 1}, // ENEMY
    {1, 1, 0, 0, 1}, // BOSS
    {1, 1, 1, 1, 1}, // OM
    {1, 1, 1, 1, 0}, // NPC
}};

// Replaces HitGroupTbl for attacks with FriendHit instead of adding to it, so such a PLAYER attack
// reaches PLAYER and OM but not ENEMY.
const CollisionManager::GroupTable CollisionManager::FriendHitGroupTbl{{
    {1, 0, 0, 1, 0}, // PLAYER
    {0, 1, 1, 1, 0}, // ENEMY
    {0, 1, 1, 1, 0}, // BOSS
    {1, 1, 1, 1, 1}, // OM
    {0, 0, 0, 1, 1}, // NPC
}};

const CollisionManager::GroupTable CollisionManager::BuffHitGroupTbl{{
    {1, 0, 0, 0, 0}, // PLAYER
    {0, 1, 1, 0, 0}, // ENEMY
    {0, 1, 1, 0, 0}, // BOSS
    {1, 1, 1, 1, 1}, // OM
    {0, 0, 0, 0, 1}, // NPC
}};

const CollisionManager::GroupTable CollisionManager::DebuffHitGroupTbl{{
    {0, 1, 1, 0, 1}, // PLAYER
    {1, 0, 0, 0, 1}, // ENEMY
    {1, 0, 0, 0, 1}, // BOSS
    {1, 1, 1, 0, 1}, // OM
    {1, 1, 1, 0, 0}, // NPC
}};

const CollisionManager::GroupTable CollisionManager::PushGroupTbl{{
    {1, 1, 1, 1, 1}, // PLAYER
    {1, 1, 1, 1, 1}, // ENEMY
    {1, 1, 1, 0, 1}, // BOSS
    {1, 1, 0, 0, 1}, // OM
    {1, 1, 1, 1, 1}, // NPC
}};

const CollisionManager::GroupTable CollisionManager::PushGroupTblOmOnly{{
    {0, 0, 0, 1, 0}, // PLAYER
    {0, 0, 0, 1, 0}, // ENEMY
    {0, 0, 0, 1, 0}, // BOSS
    {1, 1, 1, 1, 1}, // OM
    {0, 0, 0, 0, 0}, // NPC
}};

const CollisionManager::GroupTable CollisionManager::GroupTblNopushChara{{
    {0, 0, 0, 1, 0}, // PLAYER
    {0, 0, 0, 1, 0}, // ENEMY
    {0, 0, 0, 1, 0}, // BOSS
    {1, 1, 1, 1, 1}, // OM
    {0, 0, 0, 1, 0}, // NPC
}};

const CollisionManager::GroupTable CollisionManager::GroupTblBlownPush{{
    {1, 0, 0, 1, 0}, // PLAYER
    {0, 1, 1, 1, 0}, // ENEMY
    {0, 1, 1, 1, 0}, // BOSS
    {1, 1, 1, 1, 1}, // OM
    {1, 1, 1, 1, 0}, // NPC
}};

// clang-format on

uint32_t CollisionManager::MakeHitFilter(const GroupTable& table, HIT_GROUP group)
{
    // Reads down a column: for ENEMY in HitGroupTbl the rows PLAYER, BOSS, OM and NPC are set,
    // giving 1 + 4 + 8 + 16 = 29.
    uint32_t filter = 0;
    for (size_t row = 0; row < table.size(); ++row)
    {
        if (table[row].at(static_cast<size_t>(group)))
            filter |= 1u << row;
    }
    return filter;
}

void CollisionManager::SetHitGroup(HIT_GROUP group)
{
    _HitGroup = group;
    const uint32_t ownBit = 1u << static_cast<int>(group);
    HitFilterActive = ownBit;
    FriendHitFilterActive = ownBit;
    BuffHitFilterActive = ownBit;
    DebuffHitFilterActive = ownBit;
    HitFilterPassive = MakeHitFilter(HitGroupTbl, group);
    FriendHitFilterPassive = MakeHitFilter(FriendHitGroupTbl, group);
    BuffHitFilterPassive = MakeHitFilter(BuffHitGroupTbl, group);
    DebuffHitFilterPassive = MakeHitFilter(DebuffHitGroupTbl, group);
}

void CollisionManager::SetPushGroup(HIT_GROUP group)
{
    _PushGroup = group;
    PushFilterActive = 1u << static_cast<int>(group);
    // A table chosen earlier through ChangePushFilterPassive is dropped here and must be applied
    // again after a change of group.
    ResetPushFilterPassive();
}

// Decides which other units still react to this one; its own reaction depends on their masks. With
// GroupTblNopushChara a PLAYER unit keeps just the OM bit, 8.
void CollisionManager::ChangePushFilterPassive(const GroupTable& table)
{
    PushFilterPassive = MakeHitFilter(table, _PushGroup);
}
