/*
 * Registers EmActThink for reflection as a child of CharacterActBase.
 */
#include "battle/enemy/act/think/EmActThink.h"

REFLECT(EmActThink, CharacterActBase);
