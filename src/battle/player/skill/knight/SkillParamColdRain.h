#pragma once

#include "battle/player/skill/SkillParam.h"

/// Cold Rain's slot: how often each unit has been hit by the drops of the last cast, for the drops to strike harder.
class SkillParamColdRain : public SkillParam
{
public:
    struct HitData
    {
        int HitCount = 0;
        Ref<UnitBase> Unit;
    };

    SkillParamColdRain();

    void OnSkillExecuted() override { hitDataList.clear(); }

    /// Counts one more hit of the rain on `unit`, and returns that unit's count.
    int GetHitCount(Ref<UnitBase> unit);

    std::vector<HitData> hitDataList;
};
