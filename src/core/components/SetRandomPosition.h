#pragma once

#include "core/Core.h"

/// Gives an interface element a random offset, scale and tilt each time it is shown.
class SetRandomPosition : public engine::Component
{
protected:
    void OnEnabled() override;

private:
    REFLECTED;

    bool _UseRandomPosition = false;
    Vec2 _RangeForRandomPosition; ///< the size of a box centred on its first position
    bool _UseRandomScale = false;
    Vec3 _RangeForMinRandomScale = Vec3::One;
    Vec3 _RangeForMaxRandomScale = Vec3::One;
    bool _UseRandomRotation = false;
    float _RangeForMinRandomRotation = 0;
    float _RangeForMaxRandomRotation = 0;

    Vec2 _DefaultLocalPosition;
    bool _IsInit = false;
};
