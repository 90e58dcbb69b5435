#pragma once

#include "battle/framework/records/AdjustParam.h"

/// The base of the tuning records of single skills.
class SkillAdjustParam : public AdjustParam
{
};
