/*
 * Registers the shell and the act, each under its base class.
 */
#include "battle/player/skill/monk/BigChefActs.h"

REFLECT(ShlBigchef, ShlBase);
REFLECT(PlActBigchef, PlActSpellBase);
