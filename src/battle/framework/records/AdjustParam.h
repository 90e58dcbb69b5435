#pragma once

#include "core/Core.h"

/// The base of the tuning records that designers attach to units and skills.
class AdjustParam : public engine::Asset
{
};
