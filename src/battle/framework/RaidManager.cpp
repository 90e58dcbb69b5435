/*
 * Tests the raid's one bonus order on each Move and announces it once when it is reached. SetRaid
 * has to follow Init, which switches the raid off again.
 */
#include "battle/framework/RaidManager.h"

#include "battle/framework/GameMain.h"

void RaidManager::Init()
{
    isRaid = false;
    RaidPoint = 0;
    isAchievedBonusOrder = false;
    ResetScore();
}

void RaidManager::Move()
{
    // The later kinds of order belong to ranking events only.
    const bool isRaidOrder = bonusOrderType <= RAID_BONUS_ORDER_TYPE::KILL_ONCE;
    if (isRaid && isRaidOrder && !isAchievedBonusOrder && IsOrderReached(bonusOrderType, bonusOrderValue))
    {
        SetAchievedBonusOrder();
    }
}

void RaidManager::SetRaid(RAID_BONUS_ORDER_TYPE type, int value, bool isFever)
{
    isRaid = true;
    bonusOrderType = type;
    bonusOrderValue = value;
    isFeverTime = isFever;
}

void RaidManager::SetAchievedBonusOrder()
{
    // This flag keeps Move from announcing the order again.
    isAchievedBonusOrder = true;
    GameMain::Instance()->ShowAchievedBonusOrder();
}
