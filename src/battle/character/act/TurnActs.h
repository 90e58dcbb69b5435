#pragma once

#include "battle/character/CharacterActBase.h"

/// The act of a state that names none: it only plays the state's record.
class ActDefault : public CharacterActBase
{
};

/// The base of the simple decisions of a computer-controlled character.
class ActThink : public CharacterActBase
{
};

/// Finds a route to the target that a derived act has chosen; aborts when there is none.
class ActRouteThink : public CharacterActBase
{
public:
    enum class RNO
    {
        INIT,
        THINK_INIT,
        THINK,
        END
    };

    void Init() override;
    void Move() override;
    /// Starts the search for the route to the target unit, or else to the target position.
    void InitRoute()
    {
        Rno = RNO::THINK_INIT;
        RouteMove = true;
    }
    /// Holds the search back, or lets it go on.
    /// Not called yet: a route act whose move is switched on from outside would call this.
    void setRouteMove(bool value) { RouteMove = value; }

protected:
    RNO Rno = RNO::INIT;
    bool RouteMove = false; ///< A route is wanted.
};

/// Walks the character's route. Ends within attack range of the target; aborts when the turn's distance is spent.
class ActRouteMoveTo : public CharacterActBase
{
public:
    void Init() override;
    void Move() override;
    virtual void InitRoute() {}

protected:
    float Distance = 0; ///< Walked so far.
    float MoveDistance = 0;
    float AttackRange = 0;
    float WeaponRange = 0;
    float MoveAttackRange = 0; ///< How far short of the attack range the weapon's reach lets it stop.
    float MoveSpeed = 0;       ///< Per second.

private:
    void ReadRanges();
    void Walk();

    bool _HasBegun = false;
};

/// Walks straight at the target position, until it is `float1` short of it.
class ActMoveTo : public CharacterActBase
{
public:
    void Init() override;
    void Move() override;

protected:
    float Distance = 0; ///< Really covered so far, pushes included.
    std::optional<float> DestinationDistance;
};

/// Gives the turn back as soon as the battle has come to rest.
class ActChangeTurn : public CharacterActBase
{
public:
    void Init() override;
    void Move() override;
    void Final() override;

private:
    bool _HasAsked = false;
};

/// The start of a boss's entrance.
class ActBossDemoStart : public CharacterActBase
{
public:
    void Init() override;
};
