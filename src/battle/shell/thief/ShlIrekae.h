#pragma once

#include "battle/presentation/effect/VfxHandle.h"
#include "battle/shell/framework/ShlBase.h"

/// Exchange's swap shell: thrown from the thief, it makes the thief and the first character it strikes change places.
class ShlIrekae : public ShlBase
{
public:
    VfxHandle VfxPl; ///< The effect on the thief, handed from the flight to the exchange.
};
