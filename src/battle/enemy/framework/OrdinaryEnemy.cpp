/*
 * Answers each kind of hit in two steps: EnemyBase's handler runs first for its bookkeeping, then
 * the matching Default method supplies the result that is returned.
 */
#include "battle/enemy/framework/OrdinaryEnemy.h"

#include "battle/character/HitInfo.h"

bool OrdinaryEnemy::OnNoReaction(HitInfo& mine, HitInfo& other)
{
    EnemyBase::OnNoReaction(mine, other);
    return DefaultNoReaction(mine, other, /*forceCoreHit=*/true);
}

bool OrdinaryEnemy::OnShrink(HitInfo& mine, HitInfo& other)
{
    // The return value is dropped on purpose: what counts is that ToShrink gets set for the later
    // SetDamageReaction.
    EnemyBase::OnShrink(mine, other);
    return DefaultShrink(mine, other, /*forceCoreHit=*/true);
}

bool OrdinaryEnemy::OnBlown(HitInfo& mine, HitInfo& other)
{
    EnemyBase::OnBlown(mine, other);
    return DefaultBlown(mine, other);
}

bool OrdinaryEnemy::OnBurningDamage(HitInfo& mine, HitInfo& other)
{
    EnemyBase::OnBurningDamage(mine, other);
    return DefaultBurning(mine, other);
}

bool OrdinaryEnemy::OnFreezeDamage(HitInfo& mine, HitInfo& other)
{
    EnemyBase::OnFreezeDamage(mine, other);
    return DefaultFreeze(mine, other);
}

REFLECT(OrdinaryEnemy, EnemyBase);
REFLECT(EnemyDogBase, OrdinaryEnemy);
