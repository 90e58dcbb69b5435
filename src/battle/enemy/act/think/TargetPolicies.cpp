/*
 * Picks an enemy's destination, a player or a bare point, and writes it into the enemy's target
 * unit and TargetPos. Each rule pairs one search of the act with AimAt or FleeTo, whose answer
 * tells TargetPolicy whether to start the route or abort. ShortestRouteSearch spreads its work
 * over several steps instead, and uses the enemy's own target and route as working space while it
 * compares players.
 */
#include "battle/enemy/act/think/TargetPolicies.h"

#include "battle/character/PlayerBase.h"
#include "battle/framework/GameMain.h"

namespace target_policies
{
constexpr float InterceptHalfWidth = 1.5f;

bool AimAt(UnitBase& enemy, Ref<UnitBase> target)
{
    // Null is passed on as well; TargetPos is then not written here, and the false answer makes
    // TargetPolicy abort.
    enemy.SetTargetUnit(target);
    if (target)
        enemy.TargetPos = target->Position;
    return static_cast<bool>(target);
}

bool FleeTo(UnitBase& enemy, Vec3 point)
{
    // There is only a point and no unit to follow, so this cannot fail and TargetPolicy does not
    // abort on it.
    enemy.SetTargetUnit(nullptr);
    enemy.TargetPos = point;
    return true;
}
} // namespace target_policies

bool TargetRule::NearestPlayer(CharacterActBase& act)
{
    return target_policies::AimAt(*act.Unit, act.FindNearestPlayer());
}

bool TargetRule::FarthestPlayer(CharacterActBase& act)
{
    return target_policies::AimAt(*act.Unit, act.FindFarthestPlayer());
}

bool TargetRule::LowestLife(CharacterActBase& act)
{
    return target_policies::AimAt(*act.Unit, act.FindLowestLifePlayer());
}

bool TargetRule::HighestLife(CharacterActBase& act)
{
    return target_policies::AimAt(*act.Unit, act.FindHighestLifePlayer());
}

bool TargetRule::LowestLifeIntercept(CharacterActBase& act)
{
    const auto weakest = act.FindLowestLifePlayer();
    // Without a weakest player no shield is looked for, and AimAt then gets null and answers
    // false.
    const auto shield = weakest ? act.FindInterceptPlayer(weakest, target_policies::InterceptHalfWidth) : nullptr;
    return target_policies::AimAt(*act.Unit, shield ? shield : weakest);
}

bool TargetRule::WeakJob(CharacterActBase& act)
{
    return target_policies::AimAt(*act.Unit, act.FindWeakJob());
}

bool TargetRule::EscapeAllPlayers(CharacterActBase& act)
{
    return target_policies::FleeTo(*act.Unit, act.FindEscapePointFromAllPlayers());
}

bool TargetRule::EscapeMeleeAttackers(CharacterActBase& act)
{
    return target_policies::FleeTo(*act.Unit, act.FindEscapePointFromMeleeAttackers());
}

bool ShortestRouteSearch::Step(CharacterBase& enemy)
{
    if (_IsMeasuring)
    {
        const Ref<UnitBase> player = enemy.TargetUnit();
        // Leaving here keeps _IsMeasuring set, so the route to the same player is tried again in
        // the next step.
        if (player && !enemy.CreateRouteAtOnePush(player))
            return false;
        // The comparison is strict, so of two equal routes the player earlier in the list wins. An
        // empty route does not count.
        if (player && !enemy.Route.empty() && enemy.RouteLength() < routelen)
        {
            neartarget = player;
            routelen = enemy.RouteLength();
        }
        _IsMeasuring = false;
        return false;
    }

    const PlayerList players = GameMain::Instance()->TargetablePlayers();
    // The enemy's route is now that of the last player measured, so the winner's is built again,
    // and false repeats this in the next step. With lengths 12, 7 and 9, routelen goes to 12, then
    // 7, and stays there, so the second player is aimed at anew.
    if (targetno >= players.size())
        return !neartarget || (target_policies::AimAt(enemy, neartarget) && enemy.CreateRouteAtOnePush(neartarget));

    // A fallen player is passed over, and the next one is taken in the next step.
    if (const auto player = players[targetno++]; player && !player->IsDead)
    {
        enemy.SetTargetUnit(player);
        _IsMeasuring = true;
    }
    return false;
}

REFLECT(EmActThinkNearestPlayer, ActRouteThink);
REFLECT(EmActThinkFarthestPlayer, ActRouteThink);
REFLECT(EmActThinkLowestLife, ActRouteThink);
REFLECT(EmActThinkHighestLife, ActRouteThink);
REFLECT(EmActThinkLowestLifeIntercept, ActRouteThink);
REFLECT(EmActThinkWeakJob, ActRouteThink);
REFLECT(EmActThinkEscapeAllPlayers, ActRouteThink);
REFLECT(EmActThinkEscapeMeleeAttackers, ActRouteThink);
REFLECT(EmActThinkNearestRootPlayer, ActRouteThink);
REFLECT(EmActMoveToNearestPlayer, ActRouteMoveTo);
REFLECT(EmActMoveToLowestLife, ActRouteMoveTo);
REFLECT(EmActMoveToLowestLifeIntercept, ActRouteMoveTo);
REFLECT(EmActMoveToWeakJob, ActRouteMoveTo);
REFLECT(EmActMoveToEscapeMeleeAttackers, ActRouteMoveTo);
REFLECT(EmActMoveToNearestRootPlayer, ActRouteMoveTo);
