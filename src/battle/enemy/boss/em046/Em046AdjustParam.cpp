/*
 * Answers two questions that the crab's acts put to its tuning: how hard the head strike lands at
 * a player's distance, and which minion goes with the crab's own enemy id. Neither answer changes
 * the tuning.
 */
#include "battle/enemy/boss/em046/Em046AdjustParam.h"

#include <algorithm>

float Em046AdjustParam::AtomicHeadParam::GetDamageRate(float distance) const
{
    const float span = MinDamageRange - MaxDamageRange;
    // A tuning whose two ranges meet has no slope: nearer than them is the highest rate.
    const float factor = span > 0 ? std::clamp((distance - MaxDamageRange) / span, 0.0f, 1.0f)
                                  : (distance <= MaxDamageRange ? 0.0f : 1.0f);
    // With ranges 2 and 10 and rates 3 and 1, a distance of 4 gives a factor of 0.25 and a rate of
    // 2.5.
    return MaxDamageRate + (MinDamageRate - MaxDamageRate) * factor;
}

const Em046AdjustParam::CallMinionsTableEntity* Em046AdjustParam::CallMinionParam::GetMinionsTableEntity(
    int enemyId) const
{
    const auto found = std::ranges::find(CallMinionsTable, enemyId, &CallMinionsTableEntity::BossEnemyId);
    // The pointer leads into the table itself, so it holds only while the table is unchanged. On
    // null the caller keeps its defaults.
    return found == CallMinionsTable.end() ? nullptr : &*found;
}

REFLECT(Em046AdjustParam::AtomicHeadParam, void,
        FIELDS(SignRadius, MaxDamageRange, MaxDamageRate, MinDamageRange, MinDamageRate));
REFLECT(Em046AdjustParam::CallMinionsTableEntity, void, FIELDS(BossEnemyId, MinionEnemyAssetBundle, MinionEnemyId));
REFLECT(Em046AdjustParam::CallMinionParam, void,
        FIELDS(CallMinionsTable, DefaultMinionEnemyAssetBundle, DefaultMinionEnemyId, MinionAppearPositionList));
REFLECT(Em046AdjustParam::AIParam, void,
        FIELDS(Pattern, UseBodypressRange, UseBodypressTargetCount, CallMinionsHpRatio));
REFLECT(Em046AdjustParam, AdjustParam, FIELDS(AtomicHead, CallMinion, AI));
