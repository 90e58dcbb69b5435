// The battle AI's view of Eden, whose tree drops mana on the caster's allies.

#include "battle/character/PlayerBase.h"
#include "battle/player/ai/AIActBase.h"

/// The fruit of the tree are only worth dropping while an ally of the caster has room for their mana.
struct AIActEden : AIActBase
{
    float Evaluate() override
    {
        const bool isWanted = std::ranges::any_of(FriendUnits, [this](const Ref<UnitBase>& unit) {
            const Ref<CharacterBase> ally = unit.As<CharacterBase>();
            return ally && ally != Player && !ally->IsDead && ally->Mana < ally->ManaMax;
        });
        return isWanted ? EvaluateDefault() : 0;
    }
};

REFLECT(AIActEden, AIActBase);
