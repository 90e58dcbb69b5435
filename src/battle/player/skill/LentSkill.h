#pragma once
// A skill that a caster lends to an ally for one action.

#include "battle/character/PlayerBase.h"
#include "battle/player/skill/SkillParam.h"

/// While the ally acts, its selected skill is the lent one, so that all that reads it sees the caster's skill.
struct LentSkill
{
    SkillInfo::SKILL_ID SavedSkillId = SkillInfo::NONE;
    int SavedSkillLevel = 1;

    void Take(PlayerBase& ally, SkillInfo::SKILL_ID lent)
    {
        SavedSkillId = ally.SelectedSkillId;
        SavedSkillLevel = ally.SelectedSkillLevel;
        ally.SelectedSkillId = lent;
        ally.SelectedSkillLevel = ally.SkillParamTmp ? ally.SkillParamTmp->SkillLevel : 1;
    }

    void Give(PlayerBase& ally) const
    {
        ally.SelectedSkillId = SavedSkillId;
        ally.SelectedSkillLevel = SavedSkillLevel;
    }
};
