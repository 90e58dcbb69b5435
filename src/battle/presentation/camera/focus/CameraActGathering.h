#pragma once

#include "battle/presentation/camera/CameraActBase.h"

/// The base of the acts that keep every unit in view that they have once wanted.
class CameraActGathering : public CameraActBase
{
public:
    void Init() override;

protected:
    /// Adds this frame's units to `unitList`.
    virtual void Gather() = 0;
    void CalcCameraPos() override;

    UnitList unitList;
};
