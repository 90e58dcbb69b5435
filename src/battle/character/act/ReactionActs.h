#pragma once

#include "battle/character/CharacterActBase.h"

/// A part of a flight after a blow. A body that a player has sent flying hurts whatever it meets, in that player's
/// name.
class ActBlownBase : public CharacterActBase
{
public:
    void Init() override;
    bool OnAttack(HitInfo& mine, HitInfo& other) override;

protected:
    /// Makes a later reaction push along the present flight.
    void AimDamageAlongFlight() const;
};

/// The start of a flight.
class ActBlown : public ActBlownBase
{
public:
    void Init() override;
    void Move() override;

private:
    bool _HasTurned = false;
};

/// The landing after a flight.
class ActBlownEnd : public ActBlownBase
{
public:
    void Init() override;
    void Move() override;
};

/// Lies on the ground for the length of its motion.
class ActDownBase : public CharacterActBase
{
public:
    void Init() override;
    void Move() override;

private:
    bool _HasBegun = false;
};

/// Falls into a trap.
class ActTrap : public ActDownBase
{
};

/// An enemy gets up, safe from hits meanwhile.
class ActGetUp : public CharacterActBase
{
public:
    enum class RNO
    {
        INIT,
        MOVE,
        END
    };

    void Init() override;
    void Move() override;

protected:
    RNO Rno = RNO::INIT;
};

/// Is turned into a dish.
class ActBigchef : public CharacterActBase
{
public:
    void Move() override;
};

/// Freezes solid.
class ActFreeze : public CharacterActBase
{
public:
    void Init() override;
    void Move() override;

protected:
    /// Whether the block of ice has a collision shape of its own.
    virtual bool TakesShapeOfIce() const { return true; }

private:
    bool _IsSettled = false;
};

/// Closes a reaction.
class ActDamageEnd : public CharacterActBase
{
public:
    void Init() override;
    void Move() override;

private:
    bool _HasBegun = false;
};

namespace Reaction
{
/// Sends the character off in the direction, at the speed and with the friction that its last damage gives.
void Launch(CharacterBase& character);
/// Plays whichever of the act's four motions suits the side from which the damage came.
void PlayDamageMotion(CharacterActBase& act);
} // namespace Reaction
