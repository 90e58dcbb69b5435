#pragma once

#include "battle/shell/framework/ShlBase.h"

/// The gravity ball; the caster's act gives it the strength and the reach of its pull.
class ShlGraviBall : public ShlBase
{
public:
    float VacuumSpeed = 0; ///< Per frame.
    float VacuumRadius = 0;
};
