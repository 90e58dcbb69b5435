#pragma once

#include "battle/collision/status/StatusVisuals.h"

/// The flames on a burning character, and the shell by which they spread.
class StatusBurning : public StatusOnJoints
{
public:
    void OnVfx() override;
    void ClearVfx() override;

protected:
    virtual const char* FlameName() const { return "efp_firelite_00"; }
    Shared<JointAttach> Joints() const override;

private:
    Ref<ShlBase> BurnShl;
};

/// Black flames.
class StatusKokuen : public StatusBurning
{
protected:
    const char* FlameName() const override { return "efp_bfirelite_00"; }
};
