#pragma once

#include "battle/shell/framework/ShlActBase.h"
#include "battle/shell/framework/ShlBase.h"

/// Rides on a character running in the winged boots and kicks whatever it meets, as hard as the party's strongest
/// member would.
class ShlBoots : public ShlBase
{
public:
    void Init() override;
    bool OnAttack(HitInfo& mine, HitInfo& other) override;
};

/// The run: ends once the wearer slows down, and takes the boots away when the wearer is done.
class ShlActBoots : public ShlActBase
{
public:
    void Move() override;
};

/// The slow finish of the run, until the wearer is done.
class ShlActBootsEnd : public ShlActBase
{
public:
    void Move() override;
};
