/*
 * Builds the Japanese text of one bonus order by setting its target value into a phrase chosen by
 * the kind of order.
 */
#include "battle/framework/RaidBonusOrderHelper.h"

std::string RaidBonusOrderHelper::GetBonusOrderText(RAID_BONUS_ORDER_TYPE type, int value)
{
    const std::string count = std::to_string(value);
    switch (type)
    {
    // With a value of 10 this reads "1フリックで10ヒット以上".
    case RAID_BONUS_ORDER_TYPE::COMBO: return "1フリックで" + count + "ヒット以上";
    case RAID_BONUS_ORDER_TYPE::SMASH: return "連続" + count + "スマッシュ";
    case RAID_BONUS_ORDER_TYPE::DAMAGE: return "1フリックで" + count + "ダメージ";
    case RAID_BONUS_ORDER_TYPE::BACK_ATTACK: return "バックアタック" + count + "回以上";
    case RAID_BONUS_ORDER_TYPE::USE_MAGIC: return "マジック" + count + "回使用";
    case RAID_BONUS_ORDER_TYPE::KILL_ONCE: return "1フリックで" + count + "キル";
    case RAID_BONUS_ORDER_TYPE::AILMENT: return "状態異常" + count + "回以上";
    case RAID_BONUS_ORDER_TYPE::BOSS_DOWN: return count + "回以上ダウン";
    case RAID_BONUS_ORDER_TYPE::WEAK_POINT: return count + "回以上弱点ヒット";
    // RAID_BONUS_ORDER_TYPE::NONE has no case of its own and ends here too.
    default: return "";
    }
}
