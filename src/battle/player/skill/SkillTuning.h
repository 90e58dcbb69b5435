#pragma once

#include "battle/character/PlayerBase.h"
#include "battle/framework/records/SkillInfo.h"
#include "battle/player/skill/SkillParam.h"

/// The record of the player's skill of this id, at whichever level it holds it. An act or a shell that runs while
/// its skill goes on looks its skill up by id: the selected skill is another while a smash that the cast sets off
/// runs.
inline Shared<::SkillParam> SkillRecordOf(const PlayerBase& player, SkillInfo::SKILL_ID skillId)
{
    for (const Shared<::SkillParam>& skill : player.SkillParam)
    {
        if (skill && skill->SkillId == skillId)
            return skill;
    }
    return nullptr;
}

/// The tuning of the player's skill of this id, as above.
template <class T>
Shared<T> SkillTuningOf(const PlayerBase& player, SkillInfo::SKILL_ID skillId)
{
    const Shared<::SkillParam> skill = SkillRecordOf(player, skillId);
    return skill && skill->SkillInfo ? skill->SkillInfo->GetSkillAdjustParam<T>() : nullptr;
}
