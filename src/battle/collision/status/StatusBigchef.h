#pragma once

#include "battle/collision/status/StatusVisuals.h"

/// The figure that stands in for a character that has been turned into a dish.
class StatusBigchef : public StatusWithEffect
{
public:
    void Move() override { MoveBigchef(); }
    void OnVfx() override;
    void OffVfx() override;
    VfxHandle GetVfx() const { return Vfx; }

private:
    void MoveBigchef();
    void ChangeShape(StateID::STATE shape);
    float BigchefScale() const;
};
