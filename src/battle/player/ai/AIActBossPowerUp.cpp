// The battle AI's view of the buffs that strengthen the party's blows.

#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/player/ai/AIEvaluators.h"

/// A power-up as the ally's job makes the most of it, the more welcome while a boss is among the foes, and not spent
/// at all once every foe left is about to fall, when a blow does more.
struct AIActBossPowerUp : AIActPowerUp
{
    static constexpr float BossEagerness = 1.5f;
    static constexpr float FallingHpRatio = 0.5f;

    float Evaluate() override
    {
        bool isBossFight = false;
        bool isWorthIt = false;
        for (const Ref<UnitBase>& foe : Player->TargetableEnemyUnits())
        {
            if (!foe || foe->IsDead)
                continue;
            const Ref<EnemyBase> enemy = foe.As<EnemyBase>();
            isBossFight |= enemy && enemy->IsBoss;
            isWorthIt |= !foe->DamageCtrl || foe->DamageCtrl->HPRatio() >= FallingHpRatio;
        }
        if (!isBossFight && !isWorthIt)
            return 0;
        return AIActPowerUp::Evaluate() * (isBossFight ? BossEagerness : 1);
    }
};

REFLECT(AIActBossPowerUp, AIActPowerUp);
