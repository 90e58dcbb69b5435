#pragma once

#include "battle/stage/drop/FlyingOrb.h"

class EnemyBase;

/// Carries a blow's knock-down value from an enemy to its gauge.
class KnockDownSphere : public FlyingOrb
{
public:
    int KnockDownValue = 0;

    KnockDownSphere();

    void Init(Ref<EnemyBase> source) { enemy = source; }

private:
    bool Appear() override;
    void OnDestroyed() override;

    Ref<EnemyBase> enemy;
};
