#pragma once

#include "battle/enemy/framework/OrdinaryEnemy.h"

/// The wolf. It hunts the frailest job, and can set the other dogs on a player.
class Em013 : public EnemyDogBase
{
public:
    /// Every dog-type enemy in the battle.
    static UnitList Dogs();
    /// Lets these new shells reach dogs only.
    static void AimAtDogs(const ShlClipList& clips);
    /// Marks the player whom this one has named as the prey.
    void MarkPrey() const;
};
