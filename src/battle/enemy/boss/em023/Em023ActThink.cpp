/*
 * Picks the boss's target and next situation while this act runs. Advance takes the farthest
 * player as a provisional target, then Decide hands over to one method by element. That method may
 * replace the target before it returns the situation, which Advance then sets. Conditions are
 * tested from top to bottom and the first match wins, so their order is their priority. The
 * decisions also write to the boss itself: laserRotationList, toIcePostCreate, area, TurnCount and
 * TargetPos carry orders that the fire, ice and lightning acts read later.
 */
#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/enemy/act/think/EmActThink.h"
#include "battle/enemy/boss/BossAct.h"
#include "battle/enemy/boss/em023/Em023.h"
#include "battle/shell/enemy/em023/ShlEm023IceBall.h"
#include "core/fsm/Fsm.h"

/// Chooses the boss's target and situation from the state of the field, anew in every frame and without chance.
class Em023ActThink : public BossAct<Em023, EmActThink>
{
    using enum Em023Situation;

    static constexpr double DesperateHpRatio = 0.1;

    void Advance() override
    {
        // An empty player list leaves target and situation as they were. The shift to DamageEnd is
        // for the other case, where players exist but none could be taken as a target.
        if (GameMain::Instance()->Players.empty())
            return;
        Em->SetTargetUnit(FindFarthestPlayer());
        if (Em->TargetUnit())
            Em->SetSituation(Decide());
        else
            Fsm->ShiftState("DamageEnd");
    }

    Em023Situation Decide()
    {
        switch (Em->Element())
        {
        case ElementID::ELEMENT::WATER: return DecideAsWater();
        case ElementID::ELEMENT::FIRE: return DecideAsFire();
        case ElementID::ELEMENT::WOOD: return DecideAsWood();
        case ElementID::ELEMENT::LIGHT:
            return Em->AppearType == WaveUnitAppearType::Em023VeryHard ? DecideAsFierceLight() : DecideAsLight();
        default: return ChargeHealthiest();
        }
    }

    Em023Situation DecideAsWater()
    {
        // Refreshed ahead of the sleep check, because the ice acts read this flag as well as the
        // test below.
        Em->toIcePostCreate = Em->NeedsIcePosts();
        if (IsSleepy())
        {
            // Em023ActSleep counts its turns in this same field, so a count left over from the ice
            // balls would shorten the sleep.
            Em->TurnCount = 0;
            Em->TargetPos = {};
            Fsm->SetParameter("MoveToCenter", Em->Ice.AttackWhenWakeup);
            return SLEEP;
        }
        if (Em->toIcePostCreate)
            return ICEATK;
        if (TakeIceBallChance())
            return ICEBALL;
        if (FindPlayers(180, 0, 5, 0).size() >= 3 && Em->OldSituation != ICEATK)
            return ICEATK;
        if (!Em->iceBallList.empty())
        {
            const Ref<ShlEm023IceBall> ball = Em->FindIceBall();
            // A ball farther off than 3 is charged. A nearer one, or no ball found although the
            // list has entries, leads to the ice attack.
            return ball && engine::Distance(ball->Position, Em->Position) > 3 ? MOVE : ICEATK;
        }
        const PlayerList ahead = FindPlayers(30, 0, 8, 2);
        return ahead.empty() ? ChargeHealthiest() : At(Farthest(ahead), MOVE);
    }

    // The casts keep the fraction of the third: with 1000 HP at most, 333 is below 333.33 and
    // counts as sleepy, while 334 does not.
    bool IsSleepy() const
    {
        return static_cast<float>(Em->DamageCtrl->HP()) < static_cast<float>(Em->DamageCtrl->HPMax()) / 3 &&
               !Em->NoSleep && Em->OldSituation != SLEEP;
    }

    // Counts calls, not seconds: from a TurnCount of 0 the first call gives 1 and false, the
    // second gives 2, resets the count and answers true. With the full number of balls out it
    // returns before counting, so such turns do not add up.
    bool TakeIceBallChance()
    {
        constexpr int TurnsBetweenBalls = 2;
        if (std::ssize(Em->iceBallList) >= Em->Ice.IceBallNum)
            return false;
        if (++Em->TurnCount >= TurnsBetweenBalls)
        {
            Em->TurnCount = 0;
            Em->toIceBallCreate = true;
        }
        // Reads and clears the request in one go, so one request yields one ball. A request that
        // was already set is served before the count is full.
        return std::exchange(Em->toIceBallCreate, false);
    }

    Em023Situation DecideAsFire()
    {
        // Both angry branches keep this target, while the calm ones below replace it.
        Em->SetTargetUnit(FindLowestLifePlayer());
        Em->SetIsInDown(false);
        if (Em->IsAnger && Em->DamageCtrl->HPRatio() < DesperateHpRatio)
        {
            Em->laserRotationList = {0, 45, 135, 180, 225, 315};
            return SKILL3_MOVE;
        }
        if (Em->IsAnger)
        {
            Em->SetLaserRotation();
            // Within 4 of the origin the walk is left out and the attack starts from where the
            // boss stands.
            return Em->Position.Length() > 4 ? SKILL3_MOVE : SKILL3;
        }
        if (const PlayerList ahead = FindPlayers(30, 0, 9, 3); !ahead.empty() && !HasJustCharged())
            return At(Farthest(ahead), MOVE);
        if (FindPlayers(180, 0, 9, 0).empty())
            return ChargeHealthiest();
        Em->laserRotationList = {0, 90, 180, 270};
        return At(FindFarthestPlayer(), SKILL3_MOVE);
    }

    Em023Situation DecideAsWood()
    {
        if (const PlayerList ahead = FindPlayers(30, 0, 8, 2); !ahead.empty() && !HasJustCharged())
            return At(Farthest(ahead), MOVE);
        const bool isHealthy = Em->DamageCtrl->HPRatio() > 0.5f;
        if (!isHealthy && FindPlayers(180, 0, 6, 0).size() >= 2 && Em->OldSituation != POISON)
            return POISON;
        Em->SetIsInDown(false);
        // SKILL4 keeps the provisional farthest player as its target.
        return isHealthy ? At(FindNearestPlayer(), SKILL1) : SKILL4;
    }

    Em023Situation DecideAsFierceLight()
    {
        if (!FindPlayers(180, 140, 4, 0).empty() && Em->OldSituation != BACKDROP)
            return BACKDROP;
        if (FindPlayers(180, 0, 4, 0).empty())
            return At(FindHeadNearCharacter(), MOVE);
        if (const PlayerList inReach = FindPlayers(30, 0, 4, 0); !inReach.empty())
            return At(Farthest(inReach), ATTACK);
        if (const PlayerList ahead = FindPlayers(30, 0, 15, 3); !ahead.empty())
            return At(Farthest(ahead), MOVE);
        return AloneArrive() ? At(FindNearestPlayer(), MOVE) : At(FindHighestLifePlayer(), SKILL2_MOVE);
    }

    Em023Situation DecideAsLight()
    {
        if (Em->IsAnger)
        {
            const bool isDesperate = Em->DamageCtrl->HPRatio() < DesperateHpRatio;
            const PlayerList near = FindPlayers(180, 0, 5, 0);
            if (isDesperate || near.size() >= 2)
                Em->SetIsInDown(false);
            // Only the crowded case that is not desperate picks a new target; the others keep the
            // farthest player.
            return !isDesperate && near.size() >= 2 ? At(near.front(), SKILL2_MOVE) : SKILL2_MOVE;
        }
        if (const PlayerList ahead = FindPlayers(30, 0, 8, 0); !ahead.empty() && !HasJustCharged())
            return At(Nearest(ahead), MOVE);
        // Asks Em023ActSp02SignLoop for bands instead of a pattern. That act drops the request
        // again if the boss has become angry or its type takes no bands.
        Em->area = true;
        return SKILL2_MOVE;
    }

    Em023Situation ChargeHealthiest()
    {
        Em->SetIsInDown(false);
        return At(FindHighestLifePlayer(), MOVE);
    }

    Em023Situation At(Ref<UnitBase> target, Em023Situation situation)
    {
        Em->SetTargetUnit(target);
        return situation;
    }

    // A charge that reached its target went on to ATTACK, and one that ran out of time stayed at
    // MOVE, so both have to count.
    bool HasJustCharged() const { return Em->OldSituation == MOVE || Em->OldSituation == ATTACK; }

    // The result of the search is dereferenced unchecked, so the list must not be empty. Callers
    // test that first.
    Ref<PlayerBase> Farthest(const PlayerList& players) const
    {
        return *std::ranges::max_element(
            players, {}, [this](const auto& player) { return engine::Distance(player->Position, Em->Position); });
    }

    Ref<PlayerBase> Nearest(const PlayerList& players) const
    {
        return *std::ranges::min_element(
            players, {}, [this](const auto& player) { return engine::Distance(player->Position, Em->Position); });
    }

    /// The player most nearly straight ahead.
    Ref<PlayerBase> FindHeadNearCharacter() const
    {
        PlayerList players = GameMain::Instance()->TargetablePlayers();
        std::erase_if(players, [](const auto& player) { return player->IsDead; });
        // The dot product with the unit direction grows as the angle shrinks: greatest straight
        // ahead, 0 at the side, negative behind. Distance plays no part.
        const auto best = std::ranges::max_element(players, {}, [this](const auto& player) {
            return engine::Dot((player->Position - Em->Position).Normalized(), Em->Forward());
        });
        return best != players.end() ? *best : nullptr;
    }

    static bool AloneArrive()
    {
        return std::ranges::count_if(GameMain::Instance()->Players,
                                     [](const auto& player) { return !player->IsDead; }) == 1;
    }
};

REFLECT(Em023ActThink, EmActThink);
