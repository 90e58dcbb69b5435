/*
 * Lists the berserk tuning's fields for reflection and picks a skill level's stages.
 */
#include "battle/player/skill/warrior/BerserkerAdjustParam.h"

REFLECT(BerserkerAdjustParam::Param, void, FIELDS(AtkDamageUpRate, DefDamageUpRate));
REFLECT(BerserkerAdjustParam, SkillAdjustParam, FIELDS(TurnNum, Level1, Level2, Level3, Level4));

// Hands out the member itself, not a copy, so the reference dies with this object.
const std::vector<BerserkerAdjustParam::Param>& BerserkerAdjustParam::LevelOf(int level) const
{
    switch (level)
    {
    case 2: return Level2;
    case 3: return Level3;
    case 4: return Level4;
    default: return Level1;
    }
}
