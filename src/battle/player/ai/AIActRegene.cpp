// The battle AI's view of the buffs that heal their bearer at each turn's start.

#include "battle/player/ai/AIActBase.h"

/// A heal that comes over turns is a heal all the same: worth the hurt of its ally, and nothing to a whole party.
struct AIActRegene : AIActBase
{
    float Evaluate() override { return EvaluateDefaultHeal(); }
};

REFLECT(AIActRegene, AIActBase);
