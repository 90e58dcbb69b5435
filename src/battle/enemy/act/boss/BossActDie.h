#pragma once

#include "battle/character/CharacterActBase.h"

/// The start of a boss's death: a frozen boss thaws.
class BossActDie : public CharacterActBase
{
public:
    void Init() override;
    void Move() override;

private:
    bool _IsFirstFrame = true;
};

/// The end of a boss's death: it drops its items, on a guest once the host has confirmed it, and ends with its motion.
/// A boss that falls in its own turn, to a counter or an ailment, gives that turn up, or the battle would wait for it.
class BossActDieEnd : public CharacterActBase
{
public:
    void Init() override;
    void Move() override;

private:
    bool _HasPassedTurn = false;
};
