#pragma once

#include "battle/character/CharacterActBase.h"
#include "battle/character/PlayerBase.h"
#include "battle/shell/support/ShlSkillCtrl.h"

/// Waits in a counter stance with its skill selected, so that the answer counts as that skill.
template <SkillInfo::SKILL_ID Skill>
class PlActCounterFootwork : public CharacterActBase
{
public:
    void Init() override
    {
        CharacterActBase::Init();
        const Ref<PlayerBase> player = Player();
        player->SelectedSkillId = Skill;
        for (const Ref<ShlSkillCtrl>& controller : player->ShlSkillCtrlList)
        {
            if (controller && controller->SkillId == Skill)
                player->SelectedSkillLevel = controller->SkillLevel;
        }
    }
};
