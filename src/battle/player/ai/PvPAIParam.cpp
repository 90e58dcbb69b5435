/*
 * Lists the battle AI's weights by name for the reflection system; a weight added to the class
 * needs its entry here to be reflected too.
 */
#include "battle/player/ai/PvPAIParam.h"

REFLECT(PvPAIParam, AdjustParam,
        FIELDS(AttackDemand, AttackKillerRate, AttackHateRate, AttackKillDemand, AttackRandom, DefendRate,
               DefendElementRate, HealRate, HealRandom, BuffJobRateFencer, BuffJobRateWarrior, BuffJobRateKnight,
               BuffJobRateMagician, BuffJobRateMonk, BuffJobRateArcher, BuffJobRateThief, BuffRandomRate, TrapBossRate,
               HateRandomRate, RandomRandomRate, CommandSkillRate));
