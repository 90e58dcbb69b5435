#pragma once

#include "battle/shell/framework/ShlBase.h"

/// The class for set-ups that want a plain shell by name.
class ShlDefault : public ShlBase
{
};

/// A shell that rides on the unit that spawned it.
class ShlAttachedToParentUnit : public ShlBase
{
public:
    void Move() override;
};

/// The base of the bombs and mines that stick to units and that others can set off.
class ShlBomberBase : public ShlBase
{
public:
    /// The unit that a bomb thrown at `unit` really sticks to.
    virtual Ref<UnitBase> ActAttach(Ref<UnitBase> unit);
    virtual void ForceIgnition() {}
};

/// A buff ball. Spawned with the int parameter 1, it gives its attack's alternative buff.
class ShlBuffBall : public ShlBase
{
public:
    bool OnBuff(HitInfo& mine, HitInfo& other) override;
};

class VfxObject;

/// Places a thread effect with its root at `from`, running along `along` for its whole length, its up side towards
/// `up`.
void PlaceThread(VfxObject& thread, Vec3 from, Vec3 along, Vec3 up);
