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

/// A bolt of a layout across the arena.
struct fixedLightningInfo
{
    float x = 0;
    float z = 0;
    int delay = 0; ///< The frame of the attack's motion.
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

extern const Pattern lightning_circle2;
extern const Pattern lightning_circle3;
/// The ring followed by one bolt for each player.
extern const Pattern lightning_circle3_target;
extern const Pattern lightning_circle4;
extern const Pattern lightning_circle4_target;
extern const Pattern lightning_special;
} // namespace Em023Lightning
