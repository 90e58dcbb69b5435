/*
 * Registers the banner places and the component's field for reflection.
 */
#include "ui/gacha/GachaBanner.h"

REFLECT_ENUM(BANNER_POSITION, GACHA, HOME, EVENT_QUEST, DUNGEON_QUEST, MULTI_QUEST, GACHA_RESULT);
REFLECT(GachaBanner, engine::Component, FIELDS(position));
