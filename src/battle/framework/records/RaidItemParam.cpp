/*
 * Describes the raid item strengths to the engine's reflection.
 */
#include "battle/framework/records/RaidItemParam.h"

REFLECT(RaidItemParam, engine::Asset, FIELDS(AttackPowerAddValue, AttackMagicAddValue, DamageCutRate, RecoveryMana));
