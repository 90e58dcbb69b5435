/*
 * Lists a rectangle's corner and size for reflection.
 */
#include "engine/math/Rect.h"

#include "engine/object/Reflect.h"

REFLECT(engine::Rect, void, FIELDS(x, y, width, height));
