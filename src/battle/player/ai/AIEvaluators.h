#pragma once

#include "battle/player/ai/AIActBase.h"

// The evaluators that a skill's range row can name.

/// Scores by the skill's purpose alone.
struct AIActDefault : AIActBase
{
    float Evaluate() override;
};

/// Wants an ailing ally.
struct AIActCure : AIActBase
{
    float Evaluate() override;
};

/// A sacrifice is only half as welcome.
struct AIActGisei : AIActBase
{
    float Evaluate() override;
};

/// Wants a fire nearby to put out.
struct AIActFireHydra : AIActBase
{
    float Evaluate() override;
};

/// An attack that is also worth casting when many fires burn.
struct AIActSplashPress : AIActBase
{
    float Evaluate() override;
};

/// A heal, which some skills and passives make a cure too.
struct AIActHeal : AIActBase
{
    float Evaluate() override;
};

/// A buff that is only of use against the undead.
struct AIActAntiUndead : AIActBase
{
    float Evaluate() override;
};

/// A buff on the caster alone, once.
struct AIActBerserker : AIActBase
{
    float Evaluate() override;
};

/// A buff for the ally whose job makes the most of it.
struct AIActPowerUp : AIActBase
{
    float Evaluate() override;
};

/// A trap that a target can only be in once.
struct AIActIronMaiden : AIActBase
{
    float Evaluate() override;
};

/// Sets off the bombs on the arena: the more, the better.
struct AIActDangerouswitch : AIActBase
{
    float Evaluate() override;
};

/// The echo song is only worth singing when the skill before it was something other than a song.
struct AIActYamabiko : AIActBase
{
    float Evaluate() override;
};
