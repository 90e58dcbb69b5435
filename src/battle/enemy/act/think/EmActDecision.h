#pragma once

#include "battle/character/act/TurnActs.h"

/// An act that makes one decision, in its first frame.
class EmActDecision : public ActThink
{
public:
    void Init() override;
    void Move() override;

protected:
    virtual void Decide() = 0;

    void EndOrAbort(bool ends);
    void SetAttackType(int type) const;
    /// Makes the unit the target and its place the target position; false if there is none.
    bool AimAt(Ref<UnitBase> target) const;
    float HpRatio() const;
    float DistanceToTarget() const;

private:
    bool _HasDecided = false;
};
