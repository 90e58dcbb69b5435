#pragma once

#include "battle/shell/framework/ShlActBase.h"

/// The act of a state that needs only its parameters.
class ShlActDefault : public ShlActBase
{
};

/// The act of a thrown shell's flight, which its sequences, physics and time-out carry.
class ShlActThrow : public ShlActBase
{
};

/// Removes the shell.
class ShlActDie : public ShlActBase
{
public:
    void Move() override;
};

/// Keeps the shell on the unit that it hit.
class ShlActAttach : public ShlActBase
{
public:
    void MoveSecond() override;
};

/// The base of the acts that carry a buff.
class ShlActBuff : public ShlActBase
{
};

/// Waits for its first attack, which it lets through.
class ShlActDamageWall : public ShlActBase
{
public:
    bool OnAttack(HitInfo& mine, HitInfo& other) override;
};

/// The same wait, for the debug tools' damage shell.
class ShlActDebugDamageWait : public ShlActDamageWall
{
};
