#pragma once

#include "battle/character/CharacterBase.h"
#include "battle/character/act/TurnActs.h"

/// The rules by which an enemy chooses where to go. Each sets the unit's target and answers whether it found one.
namespace TargetRule
{
bool NearestPlayer(CharacterActBase& act);
bool FarthestPlayer(CharacterActBase& act);
bool LowestLife(CharacterActBase& act);
bool HighestLife(CharacterActBase& act);
/// The weakest player, or whoever shields it.
bool LowestLifeIntercept(CharacterActBase& act);
bool WeakJob(CharacterActBase& act);
bool EscapeAllPlayers(CharacterActBase& act);
bool EscapeMeleeAttackers(CharacterActBase& act);
} // namespace TargetRule

/// A route act that chooses its target by a rule in its first frame, and aborts if the rule finds none. Over
/// ActRouteThink it then plans the route; over ActRouteMoveTo it re-aims the walk along the route already planned.
template <class RouteAct, bool (*Choose)(CharacterActBase&)>
class TargetPolicy : public RouteAct
{
public:
    void Init() override
    {
        RouteAct::Init();
        _HasChosen = false;
    }

    void Move() override
    {
        RouteAct::Move();
        if (std::exchange(_HasChosen, true))
            return;
        if (Choose(*this))
            this->InitRoute();
        else
            this->AbortAction();
    }

private:
    bool _HasChosen = false;
};

/// Finds the player with the shortest route: one frame takes the next player, the one after measures the route to it.
class ShortestRouteSearch
{
public:
    /// True once the enemy has its target and the route to it.
    bool Step(CharacterBase& enemy);

private:
    static constexpr float NoRoute = 9999;

    size_t targetno = 0;
    Ref<UnitBase> neartarget;
    float routelen = NoRoute;
    bool _IsMeasuring = false; ///< The route to the enemy's target is measured in the next step.
};

/// A route act that goes for the player who is nearest by route rather than in a straight line.
template <class RouteAct>
class ShortestRoutePolicy : public RouteAct
{
public:
    void Init() override
    {
        RouteAct::Init();
        _Search = ShortestRouteSearch();
    }

    void Move() override
    {
        // The route changes hands during the search, so the walk waits for it.
        if (!_Search)
        {
            RouteAct::Move();
            return;
        }
        CharacterActBase::Move();
        if (_Search->Step(*this->Character()))
        {
            _Search.reset();
            this->InitRoute();
        }
    }

private:
    std::optional<ShortestRouteSearch> _Search;
};

// clang-format off
class EmActThinkNearestPlayer : public TargetPolicy<ActRouteThink, TargetRule::NearestPlayer> {};
class EmActThinkFarthestPlayer : public TargetPolicy<ActRouteThink, TargetRule::FarthestPlayer> {};
class EmActThinkLowestLife : public TargetPolicy<ActRouteThink, TargetRule::LowestLife> {};
class EmActThinkHighestLife : public TargetPolicy<ActRouteThink, TargetRule::HighestLife> {};
class EmActThinkLowestLifeIntercept : public TargetPolicy<ActRouteThink, TargetRule::LowestLifeIntercept> {};
class EmActThinkWeakJob : public TargetPolicy<ActRouteThink, TargetRule::WeakJob> {};
class EmActThinkEscapeAllPlayers : public TargetPolicy<ActRouteThink, TargetRule::EscapeAllPlayers> {};
class EmActThinkEscapeMeleeAttackers : public TargetPolicy<ActRouteThink, TargetRule::EscapeMeleeAttackers> {};
class EmActThinkNearestRootPlayer : public ShortestRoutePolicy<ActRouteThink> {};

class EmActMoveToNearestPlayer : public TargetPolicy<ActRouteMoveTo, TargetRule::NearestPlayer> {};
class EmActMoveToLowestLife : public TargetPolicy<ActRouteMoveTo, TargetRule::LowestLife> {};
class EmActMoveToLowestLifeIntercept : public TargetPolicy<ActRouteMoveTo, TargetRule::LowestLifeIntercept> {};
class EmActMoveToWeakJob : public TargetPolicy<ActRouteMoveTo, TargetRule::WeakJob> {};
class EmActMoveToEscapeMeleeAttackers : public TargetPolicy<ActRouteMoveTo, TargetRule::EscapeMeleeAttackers> {};
class EmActMoveToNearestRootPlayer : public ShortestRoutePolicy<ActRouteMoveTo> {};
// clang-format on
