#include "battle/enemy/act/attack/EmActStepInStrike.h"
#include "battle/enemy/framework/OrdinaryEnemy.h"

/// The goblin, a plain melee enemy.
class Em001 : public OrdinaryEnemy
{
};

/// Its strike.
class Em001ActMoveAttack : public EmActStepInStrike
{
};

/// Its leader's strike.
class Em001ActMoveAttackLeader : public EmActStepInStrike
{
};

REFLECT(Em001, OrdinaryEnemy);
REFLECT(Em001ActMoveAttack, EmActStepInStrike);
REFLECT(Em001ActMoveAttackLeader, EmActStepInStrike);
