/*
 * Readies the slot at level 1 and counts each unit's hits by linear search, a new unit starting at
 * 1.
 */
#include "battle/player/skill/knight/SkillParamColdRain.h"

REFLECT(SkillParamColdRain, SkillParam);

SkillParamColdRain::SkillParamColdRain()
{
    Clear();
    SkillLevel = 1;
}

int SkillParamColdRain::GetHitCount(Ref<UnitBase> unit)
{
    for (HitData& data : hitDataList)
    {
        if (data.Unit == unit)
            return ++data.HitCount;
    }
    hitDataList.push_back({1, unit});
    return 1;
}
