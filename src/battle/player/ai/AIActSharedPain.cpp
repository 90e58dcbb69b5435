// The battle AI's view of Shared Pain, which costs its user HP.

#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/framework/records/SkillEffectID.h"
#include "battle/player/ai/AIActBase.h"

/// An attack worth its price only while the warrior is well: the plain one spends a share of the HP, and the
/// legendary one all but one point, striking the harder the fuller the warrior was.
struct AIActSharedPain : AIActBase
{
    static constexpr float LeastHpShare = 0.6f;
    static constexpr float LeastHpShareLegendary = 0.9f;

    float Evaluate() override
    {
        const DamageCtrl& damage = *Player->DamageCtrl;
        if (damage.HPMax() <= 0)
            return 0;
        const float share = static_cast<float>(damage.HP()) / static_cast<float>(damage.HPMax());
        const bool isLegendary = Player->HasPassiveId(SkillEffectID::SHARED_PAIN_LEGE1);
        return share >= (isLegendary ? LeastHpShareLegendary : LeastHpShare) ? EvaluateDefaultAttack() : 0;
    }
};

REFLECT(AIActSharedPain, AIActBase);
