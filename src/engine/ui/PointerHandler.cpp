#include "engine/ui/PointerHandler.h"

#include "engine/object/Reflect.h"

REFLECT(engine::PointerEvents, engine::Component, FIELDS(OnDown, OnUp, OnClick, OnExit));
