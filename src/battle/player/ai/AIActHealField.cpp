// The battle AI's view of Heal Field, which mends whoever of the party stands in it.

#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/player/ai/AIActBase.h"

/// The field lands under the ally along the flick: it is worth the heal of that ally, grown by the hurt of the allies
/// who stand in its circle with it, so that it goes where the hurt party stands together.
struct AIActHealField : AIActBase
{
    static constexpr float FieldRadius = 2.5f; ///< As wide as the field's circle.

    float Evaluate() override
    {
        const float heal = EvaluateDefaultHeal();
        const float targetLost = Lost(*TargetUnit);
        if (heal <= 0 || targetLost <= 0)
            return heal;
        float lost = 0;
        for (const Ref<UnitBase>& ally : FriendUnits)
        {
            if (ally && !ally->IsDead && Distance(ally->Position, TargetUnit->Position) < FieldRadius)
                lost += Lost(*ally);
        }
        return heal * lost / targetLost;
    }

    static float Lost(const UnitBase& unit) { return unit.DamageCtrl ? 1 - unit.DamageCtrl->HPRatio() : 0; }
};

REFLECT(AIActHealField, AIActBase);
