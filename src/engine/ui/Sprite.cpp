/*
 * Registers Sprite's three fields with reflection, with Asset as its base.
 */
#include "engine/ui/Sprite.h"

#include "engine/object/Reflect.h"

REFLECT(engine::Sprite, engine::Asset, FIELDS(Texture, Size, Border));
