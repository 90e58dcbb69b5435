/*
 * Registers the gliding act for reflection, listing no fields.
 */
#include "battle/shell/act/ShlActMoveTo.h"

REFLECT(ShlActMoveTo, ShlActBase);
