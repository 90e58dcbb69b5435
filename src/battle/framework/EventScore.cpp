/*
 * Clears the result counts and tests bonus orders against the battle's counters. The order test
 * reads GameMain rather than the counts held here, so a GameMain must exist when it is called.
 */
#include "battle/framework/EventScore.h"

#include "battle/framework/GameMain.h"

void EventScore::ResetScore()
{
    isFeverTime = false;
    _OneShotKillCount = 0;
    _UsedManaCount = 0;
    _RemainLifeMaxCount = 0;
}

bool EventScore::IsOrderReached(RAID_BONUS_ORDER_TYPE type, int value)
{
    const GameMain& game = *GameMain::Instance();
    // Targets are inclusive: a combo order of 10 is met at 10. Kinds without a case here are never
    // met.
    switch (type)
    {
    case RAID_BONUS_ORDER_TYPE::COMBO: return game.ComboNum >= value;
    case RAID_BONUS_ORDER_TYPE::SMASH: return game.MaxSmashHitCount >= value;
    case RAID_BONUS_ORDER_TYPE::DAMAGE: return game.TotalDamage >= value;
    case RAID_BONUS_ORDER_TYPE::BACK_ATTACK: return game.BackAttackCount >= value;
    case RAID_BONUS_ORDER_TYPE::USE_MAGIC: return game.UseMagicCount >= value;
    case RAID_BONUS_ORDER_TYPE::KILL_ONCE: return game.KillOnceNum >= value;
    case RAID_BONUS_ORDER_TYPE::AILMENT: return game.StatusAilmentCount >= value;
    case RAID_BONUS_ORDER_TYPE::BOSS_DOWN: return game.BossDownCount >= value;
    case RAID_BONUS_ORDER_TYPE::WEAK_POINT: return game.HitWeakCount >= value;
    default: return false;
    }
}
