/*
 * Registers the base record for reflection; it adds no fields.
 */
#include "battle/player/tuning/SkillAdjustParam.h"

REFLECT(SkillAdjustParam, AdjustParam);
