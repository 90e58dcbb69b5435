/*
 * Registers the sample record's fields for reflection, along with the value names of its
 * enumerations.
 */
#include "debug/samples/PlayerInfo.h"

REFLECT_ENUM(PlayerInfo::JOB, NONE, WARRIOR, FIGHTER, MAGE, PRIEST);
REFLECT_ENUM(PlayerInfo::SEX, NONE, MALE, FEMALE);
REFLECT_ENUM(PlayerInfo::WEAPON_CATEGORY, NONE, SWORD, AXE, MACE);
REFLECT(PlayerInfo, engine::Asset, FIELDS(PlayerName, Job, Sex, Weapon, Level, Exp));
