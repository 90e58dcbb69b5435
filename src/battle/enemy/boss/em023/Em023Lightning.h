#pragma once

#include "core/Core.h"

/// A bolt of a pattern around the boss.
struct LightningInfo
{
    float len = 0;
    int delay = 0; ///< The frame of the attack's motion.
    int angle = 0;
    int target = -1; ///< The index of the player whom it strikes instead.
};

/// A bolt whose place is settled.
struct LightningStrike
{
    Vec3 Position;
    int Delay = 0;
};

/// The patterns of the light boss's storms.
namespace Em023Lightning
{
using Pattern = std::vector<LightningInfo>;

extern const Pattern Circle2;
extern const Pattern Circle3;
extern const Pattern Circle4;
extern const Pattern Special;

/// The pattern followed by one bolt for each player.
Pattern WithTargets(Pattern pattern);

/// Rows of bolts across the arena, earliest first: at these x when vertical, else at these z.
std::vector<LightningStrike> Bands(bool vertical, const std::vector<float>& lines);
} // namespace Em023Lightning
