#pragma once

#include "battle/enemy/framework/OrdinaryEnemy.h"

/// The hound, which a pack's chief calls in from outside the arena.
class Em006 : public EnemyDogBase
{
};
