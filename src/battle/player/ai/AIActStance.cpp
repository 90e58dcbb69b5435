// The battle AI's view of the counter stances, which wait for a foe's blow and answer it.

#include "battle/character/PlayerBase.h"
#include "battle/player/ai/AIActBase.h"
#include "battle/player/skill/SkillParam.h"
#include "battle/shell/support/ShlSkillCtrl.h"

/// A stance is worth what its answer would be against a foe in reach, and nothing while the caster still stands in it:
/// taking it again would only spend the mana.
struct AIActStance : AIActBase
{
    float Evaluate() override
    {
        const bool isHeld = std::ranges::any_of(Player->ShlSkillCtrlList, [this](const Ref<ShlSkillCtrl>& running) {
            return running && !running->IsDead && running->SkillId == SkillParam->SkillId;
        });
        return isHeld ? 0 : EvaluateDefault();
    }
};

REFLECT(AIActStance, AIActBase);
