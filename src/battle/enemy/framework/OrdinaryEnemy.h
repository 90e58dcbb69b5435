#pragma once

#include "battle/enemy/framework/EnemyBase.h"

/// An enemy that reacts to hits in the usual way: it flinches, is knocked flying, burns and freezes.
class OrdinaryEnemy : public EnemyBase
{
public:
    bool OnNoReaction(HitInfo& mine, HitInfo& other) override;
    bool OnShrink(HitInfo& mine, HitInfo& other) override;
    bool OnBlown(HitInfo& mine, HitInfo& other) override;
    bool OnBurningDamage(HitInfo& mine, HitInfo& other) override;
    bool OnFreezeDamage(HitInfo& mine, HitInfo& other) override;
};

/// The base of the dog-like families.
class EnemyDogBase : public OrdinaryEnemy
{
};
