/*
 * Registers the switch and the value of each toggle type.
 */
#include "core/ToggleValue.h"

REFLECT(ToggleFloat, void, FIELDS(Toggle, Value));
REFLECT(ToggleInt, void, FIELDS(Toggle, Value));
REFLECT(ToggleVector2, void, FIELDS(Toggle, Value));
REFLECT(ToggleVector3, void, FIELDS(Toggle, Value));
