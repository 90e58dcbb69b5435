#include "battle/enemy/act/attack/EmActStepInStrike.h"
#include "battle/enemy/framework/OrdinaryEnemy.h"

/// The skeleton, a plain melee enemy.
class Em010 : public OrdinaryEnemy
{
};

/// Its strike.
class Em010ActMoveAttack : public EmActStepInStrike
{
};

REFLECT(Em010, OrdinaryEnemy);
REFLECT(Em010ActMoveAttack, EmActStepInStrike);
