#pragma once

#include "battle/framework/records/AdjustParam.h"

/// The weights of the battle AI; a pair is the range of a random factor.
class PvPAIParam : public AdjustParam
{
public:
    float AttackDemand = 0; ///< The share of turns in which a cheap skill is considered at all.
    Vec2 AttackKillerRate;
    float AttackHateRate = 0;
    float AttackKillDemand = 0;
    Vec2 AttackRandom;
    float DefendRate = 0;
    float DefendElementRate = 0;
    float HealRate = 0;
    Vec2 HealRandom;
    float BuffJobRateFencer = 0;
    float BuffJobRateWarrior = 0;
    float BuffJobRateKnight = 0;
    float BuffJobRateMagician = 0;
    float BuffJobRateMonk = 0;
    float BuffJobRateArcher = 0;
    float BuffJobRateThief = 0;
    Vec2 BuffRandomRate;
    float TrapBossRate = 0;
    Vec2 HateRandomRate;
    Vec2 RandomRandomRate;
    float CommandSkillRate = 0;
};
