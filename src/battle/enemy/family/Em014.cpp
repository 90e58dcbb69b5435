#include "battle/enemy/act/attack/EmActStepInStrike.h"
#include "battle/enemy/framework/OrdinaryEnemy.h"

/// The mushroom, a slow melee enemy.
class Em014 : public OrdinaryEnemy
{
};

/// Its strike, whose reach stays the same however frozen it is.
class Em014ActMoveAttack : public EmActStepInStrike
{
public:
    float getActAttackRange() override { return ATTACK_DISTANCE; }

private:
    static constexpr float ATTACK_DISTANCE = 1.2f;
};

REFLECT(Em014, OrdinaryEnemy);
REFLECT(Em014ActMoveAttack, EmActStepInStrike);
