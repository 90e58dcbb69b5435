// The battle AI's view of the skills that guard the party against the blows to come.

#include "battle/character/PlayerBase.h"
#include "battle/collision/buff/BuffManager.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/player/ai/AIActBase.h"
#include "battle/player/skill/SkillParam.h"
#include "core/fsm/Fsm.h"

/// A shield, a guard or a circle: as its purpose says, until a foe announces a blow for its next turn. Then it is
/// spent at once, on an ally that carries no buff yet, or for a guard against the announcing foe itself.
struct AIActShield : AIActBase
{
    static constexpr float AnnouncedBlowRate = 2.5f;
    static constexpr float AlreadyBuffedRate = 0.2f;

    float Evaluate() override
    {
        const bool isForFriend = IsFriend(TargetUnit);
        if (isForFriend ? std::ranges::none_of(Player->TargetableEnemyUnits(), Announces) : !Announces(TargetUnit))
            return EvaluateDefault();

        // The draw that keeps cheap skills for later does not hold a guard back from an announced blow.
        const float demand = std::exchange(SkillParam->DemandResult, 1.0f);
        const float score = EvaluateDefault();
        SkillParam->DemandResult = demand;
        const bool isBuffed = isForFriend && TargetUnit->BuffManager && TargetUnit->BuffManager->GetBuffCount() >= 1;
        return score * AnnouncedBlowRate * (isBuffed ? AlreadyBuffedRate : 1);
    }

    /// The bosses' flows name the states of a blow announced a turn ahead after its sign (`<attack>_sign_l`, ...).
    static bool Announces(const Ref<UnitBase>& foe)
    {
        return foe && !foe->IsDead && foe.As<EnemyBase>() && foe->Fsm &&
               foe->Fsm->CurrentState().Name.find("sign") != std::string::npos;
    }
};

REFLECT(AIActShield, AIActBase);
