#include "battle/enemy/framework/OrdinaryEnemy.h"

/// A plain enemy that fights with the shared acts alone.
class Em035 : public OrdinaryEnemy
{
};

REFLECT(Em035, OrdinaryEnemy);
