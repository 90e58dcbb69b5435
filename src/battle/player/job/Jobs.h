#pragma once

#include "battle/character/PlayerBase.h"

/// The fencer.
class Job001 : public PlayerBase
{
};

/// The knight.
class Job002 : public PlayerBase
{
};

/// The warrior.
class Job003 : public PlayerBase
{
};

/// The magician.
class Job004 : public PlayerBase
{
public:
    bool IsRecoveryManaAbilityUsed = false; ///< This turn's mana for a repeated smash has been given.
};

/// The monk.
class Job005 : public PlayerBase
{
public:
    /// Heals an ally that the monk's brave attack touches.
    void NormalAttackHeal(Ref<PlayerBase> target);
};

/// The archer.
class Job006 : public PlayerBase
{
};

/// The thief.
class Job007 : public PlayerBase
{
};

/// The job without skills of its own.
class Job008 : public PlayerBase
{
};
