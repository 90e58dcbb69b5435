#pragma once

#include "battle/enemy/framework/OrdinaryEnemy.h"

/// An enemy that parries while it stands idle.
class ShieldEnemy : public OrdinaryEnemy
{
protected:
    bool CanGuard();
    /// Shows the parry at this joint, drops an arrow that it stopped, and enters the guard state.
    void Parry(const std::string& joint, const HitInfo& mine, const HitInfo& other);
};
