#include "battle/enemy/act/attack/EmActNormalAttack.h"
#include "battle/enemy/act/turn/EmActTurnToTarget.h"
#include "battle/enemy/framework/OrdinaryEnemy.h"

/// The cactus, which turns on the spot and strikes from afar.
class Em011 : public OrdinaryEnemy
{
};

class Em011ActAttack : public EmActNormalAttack
{
};

class Em011ActTurn : public EmActTurnToTarget
{
public:
    static constexpr float Em11RotRate = 0.25f;

    Em011ActTurn() : EmActTurnToTarget(Em11RotRate, Facing::Level) {}
};

REFLECT(Em011, OrdinaryEnemy);
REFLECT(Em011ActAttack, EmActNormalAttack);
REFLECT(Em011ActTurn, EmActTurnToTarget);
