#pragma once

#include "core/Core.h"

class UnitBase;

/// The turns of a dash that chains from foe to foe and turns back when it finds none: each goes `angle` degrees off
/// the way it came, to the other side from the last, and the first to the side where the arena reaches farther.
class TurnBack
{
public:
    /// The way to dash next from `from`, turned back from `flick`; the walls are those that `mover` meets, if named.
    Vec3 Next(Vec3 from, Vec3 flick, float angle, const Ref<UnitBase>& mover = nullptr);
    /// Lets the next turn take the side with more room again.
    void Reset() { _Next = SIDE::NONE; }

private:
    enum class SIDE
    {
        NONE,
        LEFT,
        RIGHT,
    };

    SIDE _Next = SIDE::NONE;
};
