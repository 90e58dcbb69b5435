#pragma once

#include "battle/enemy/framework/EnemyBase.h"

/// An enemy that fights like a player character: its idle and its attacks are patterns of its sub flow.
class EmHumanBase : public EnemyBase
{
public:
    virtual std::string GetFwMotionName() { return "fw"; }

    std::array<std::string, 5> FwStateNames; ///< The idle patterns' states.
    int NextActionIndex = 0;                 ///< The pattern that the family's think act has chosen.
};
