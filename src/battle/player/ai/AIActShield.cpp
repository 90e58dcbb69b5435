// The battle AI's view of the skills that guard the party against the blows to come.

#include "battle/character/PlayerBase.h"
#include "battle/collision/buff/BuffParam.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/player/ai/AIActBase.h"
#include "battle/player/skill/SkillParam.h"
#include "core/fsm/Fsm.h"

/// A shield, a guard or a circle: as its purpose says, but never on an ally that already carries the shield, and
/// spent at once when a foe announces a blow for its next turn: by an ally's shield, or by a guard against that foe.
struct AIActShield : AIActBase
{
    static constexpr float AnnouncedBlowRate = 2.5f;

    float Evaluate() override
    {
        const bool isForFriend = IsFriend(TargetUnit);
        if (isForFriend && IsShielded())
            return 0;
        if (isForFriend ? std::ranges::none_of(Player->TargetableEnemyUnits(), Announces) : !Announces(TargetUnit))
            return EvaluateDefault();

        // The draw that keeps cheap skills for later does not hold a guard back from an announced blow.
        const float demand = std::exchange(SkillParam->DemandResult, 1.0f);
        const float score = EvaluateDefault();
        SkillParam->DemandResult = demand;
        return score * AnnouncedBlowRate;
    }

    bool IsShielded() const
    {
        const auto& row = SkillParam->MasterDataActiveSkill;
        return row && row->effect_id != 0 && TargetUnit->BuffParam &&
               TargetUnit->BuffParam->GetValue(row->effect_id) > 0;
    }

    /// The bosses' flows name the states of a blow announced a turn ahead after its sign (`<attack>_sign_l`, ...).
    static bool Announces(const Ref<UnitBase>& foe)
    {
        return foe && !foe->IsDead && foe.As<EnemyBase>() && foe->Fsm &&
               foe->Fsm->CurrentState().Name.find("sign") != std::string::npos;
    }
};

REFLECT(AIActShield, AIActBase);
