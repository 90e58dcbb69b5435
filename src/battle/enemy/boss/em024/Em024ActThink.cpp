/*
 * Decides the boss's next move and, in a second act, lets an angry boss heal. Each frame of the
 * think picks a target, hands it to Decide and passes the answer to SetSituation, which drives the
 * state machine. The checks in Decide are in order of priority, and some write back to the boss:
 * flashnum, ToBarrier and AttackCombo.
 */
#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/enemy/act/think/EmActThink.h"
#include "battle/enemy/boss/em024/Em024Act.h"
#include "core/fsm/Fsm.h"

/// Chooses by a stunned target, its barrier, the steps of its life, its crazy mode and the players around; anew in
/// every frame of the think.
class Em024ActThink : public BossAct<Em024, EmActThink>
{
    using enum Em024Situation;
    static constexpr float Far = std::numeric_limits<float>::max();
    static constexpr int FlashSteps = 4;
    static constexpr float FlashStep = 0.2f;

    void Advance() override { emAI(); }

    static bool Holds(const std::vector<Ref<PlayerBase>>& band, const Ref<PlayerBase>& player)
    {
        return player && std::ranges::find(band, player) != band.end();
    }

    int emAI()
    {
        const Ref<PlayerBase> target = Em->getTargetPlayer();
        Em->SetTargetUnit(target);
        if (!target)
        {
            // Nobody can be aimed at: the turn passes without a move.
            Fsm->ShiftState("ChangeTurn");
            return 0;
        }
        Em->SetIsInDown(false);
        Em->SetSituation(Decide(target), true);
        return 0;
    }

    Em024Situation Decide(const Ref<PlayerBase>& target)
    {
        // A stunned target comes before everything else, so a request in ToBarrier waits until a
        // later think.
        if (target->IsStun())
            return Holds(FindPlayersSquare(1.5f, Far, 0), target) ? SKILL2 : SKILL1;
        if (Em->ToBarrier)
        {
            Em->ToBarrier = false;
            return SKILL3;
        }
        if (!Em->isBarrier && !Em->isCrazy)
        {
            for (int step = 1; step <= FlashSteps; ++step)
            {
                // The steps lie at 100, 80, 60 and 40% of life and are used in order, one flash
                // each. With flashnum at 1 and 50% of life left, only step 2 matches; step 3 has
                // to wait for a later think. None of them is used straight after another SKILL3.
                const float ratio = 1 - FlashStep * static_cast<float>(step - 1);
                if (Em->IsHpAtMost(ratio) && step == Em->flashnum + 1 && Em->OldSituation != SKILL3)
                {
                    Em->flashnum = step;
                    return SKILL3;
                }
            }
        }
        if (Em024::FindPlayersAround(target, 180, 0, 3.5f).size() > 1 && Holds(FindPlayers(40, 0, Far, 4), target))
            return MOVE;
        if (Em->isCrazy)
        {
            // Crazy mode needs only one of anger and low life; FLASH needs both, and it sends the
            // next bite on to SKILL3.
            Em->AttackCombo =
                Em->IsHpAtMost(Em024::OverloadTh2) && Em->IsAnger ? Em024AttackCombo::FLASH : Em024AttackCombo::SP1;
            if (Holds(FindPlayers(45, 0, 10, 4), target))
                return SKILL2;
            const auto around = FindPlayers(180, 0, 4, 0);
            return !Holds(around, target) && around.size() < 2 ? MOVE : ATTACK;
        }
        const auto around = FindPlayers(180, 0, 3.5f, 0);
        if (Holds(around, target) || around.size() >= 3)
            return ATTACK;
        // At three quarters of life or more only SKILL2 and MOVE are left here, and SKILL2 is not
        // used twice running.
        if (!Em->IsHpBelow(Em024::OverloadTh))
            return Em->OldSituation != SKILL2 && Holds(FindPlayers(90, 0, Far, 0), target) ? SKILL2 : MOVE;
        if (Em->OldSituation != SKILL2 && Holds(FindPlayers(45, 0, Far, 0), target))
            return SKILL2;
        if (Holds(FindPlayers(60, 0, 12, 0), target))
            return MOVE;
        return Holds(FindPlayers(180, 0, 8, 0), target) ? SKILL1 : SKILL3;
    }
};

/// An angry boss heals a little of its life and shows it; a calm one goes on at once.
class Em024ActRegenerate : public Em024Act
{
    static constexpr float ShowTime = 0.75f;

    void Init() override
    {
        Em024Act::Init();
        // Set again at each start, because the member's initial value applies only when the act is
        // constructed.
        dispTimer = ShowTime;
    }

    void Advance() override
    {
        if (Step == 0)
        {
            if (Em->IsAnger)
                Em->RecoveryHPRatio(Em024::RegenerateRate, true);
            NextStep();
        }
        else if (Step == 1)
        {
            if (!Em->IsAnger)
                return Finish();
            dispTimer -= Em->DeltaTimeSec();
            if (dispTimer < 0)
                Finish();
        }
    }

    float dispTimer = ShowTime;
};

REFLECT(Em024ActThink, EmActThink);
REFLECT(Em024ActRegenerate, CharacterActBase);
