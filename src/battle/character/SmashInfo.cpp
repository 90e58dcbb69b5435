/*
 * Registers the smash assets and their check types for reflection, field by field.
 */
#include "battle/character/SmashInfo.h"

#include "core/fsm/Fsm.h"
#include "core/fsm/FsmFlow.h"
#include "engine/assets/Asset.h"

REFLECT_ENUM(SmashInfo::CHECK_TYPE, NORMAL, RANGE);
REFLECT(SmashInfo, engine::Asset, FIELDS(Fsm, CheckType));
REFLECT(SmashBundle, UnitBundle, FIELDS(SmashInfo));
