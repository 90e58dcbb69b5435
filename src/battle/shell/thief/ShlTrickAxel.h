#pragma once

#include "battle/shell/framework/ShlBase.h"

/// Trick Accel's mark: it rides on an enemy that the dash cut, waits while that enemy spins, and then strikes it
/// alone; a victim that could not spin, or stopped early, takes the lighter blow.
class ShlTrickAxel : public ShlBase
{
public:
    /// The flow's condition that lets the strike go, raised with `IsTriggered`.
    static constexpr const char* TriggeredParameter = "IsTriggered";

    bool IsTriggered = false; ///< The thief's dash is over.
    bool IsGuarded = false;   ///< The victim guarded the dash.
    bool NoStan = false;      ///< Strike with the lighter blow, which does not stun.

    void Init() override;
    void Move() override;
    void Trigger();
};
