/*
 * Settles on a target, then on one situation for the boss, and passes it on through SetSituation.
 * An angry boss flies at the farthest player until AngerTurnCount + 1 reaches AngerTurnNum, and
 * then uses SKILL1. A calm one spends every third count on SKILL1 and leaves the others to
 * DecideCalm, which weighs who stands where against the last situation used. With nobody to aim
 * at, the state machine goes straight to ChangeTurn and no situation is set.
 */
#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/enemy/act/think/EmActThink.h"
#include "battle/enemy/boss/em016/Em016Act.h"
#include "battle/enemy/framework/EnemySetup.h"
#include "core/fsm/Fsm.h"

/// Chooses by anger, a count of calm turns, its life and the fire on the arena; anew in every frame of the think.
class Em016ActThink : public BossAct<Em016, EmActThink>
{
    using enum Em016Situation;
    static constexpr float Far = std::numeric_limits<float>::max();

    void Advance() override
    {
        Em->SetTargetUnit(Em->getTargetPlayer());
        emAI();
    }

    bool Holds(const std::vector<Ref<PlayerBase>>& band, const Ref<PlayerBase>& player) const
    {
        return player && std::ranges::find(band, player) != band.end();
    }

    void emAI()
    {
        const Ref<PlayerBase> target = Em->getTargetPlayer();
        Em->SetTargetUnit(target);
        if (!target)
        {
            // Nobody can be aimed at: the turn passes without a move.
            Fsm->ShiftState("ChangeTurn");
            return;
        }
        Em->SetIsInDown(false);
        Em016Situation choice = SKILL1;
        if (Em->IsAnger)
        {
            // With AngerTurnNum at 3, counts 0 and 1 give MOVE, and count 2 keeps SKILL1 and the
            // target chosen above.
            if (Em->EnemySetup()->AngerTurnNum != Em->AngerTurnCount + 1)
            {
                Em->SetTargetUnit(FindFarthestPlayer());
                choice = MOVE;
            }
        }
        else if (Em->IncrementTurnCount() % Em016::sp01TurnInterval != 0)
        {
            // Turn counts 1 and 2 come here, 3 keeps SKILL1, 4 and 5 come here again.
            choice = DecideCalm(target);
        }
        Em->SetSituation(choice, true);
    }

    Em016Situation DecideCalm(const Ref<PlayerBase>& target) const
    {
        const bool isLow =
            static_cast<float>(Em->DamageCtrl->HP()) <= static_cast<float>(Em->DamageCtrl->HPMax()) * Em016::OverloadTh;
        const auto around = FindPlayers(180, 0, 3.5f, 0);
        if (isLow)
        {
            if (Holds(FindPlayers(60, 0, 8, 0), target) && Em->OldSituation != SKILL2)
                return SKILL2;
            return around.size() > 1 || Holds(around, target) ? ATTACK : MOVE;
        }
        constexpr size_t FireEnough = 7;
        // Unlike the other two ways to SKILL2, this one ignores OldSituation, so with seven pools
        // burning the skill can follow itself.
        if (Em->FirePoolCount() >= FireEnough && !FindPlayers(70, 0, 12, 0).empty())
            return SKILL2;
        if (around.size() > 1)
            return ATTACK;
        return Holds(FindPlayers(60, 0, 12, 0), target) && Em->OldSituation != SKILL2 ? SKILL2 : MOVE;
    }
};

REFLECT(Em016ActThink, EmActThink);
