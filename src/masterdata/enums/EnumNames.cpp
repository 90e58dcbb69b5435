// The enumerations that content spells by name.

#include "core/Core.h"
#include "masterdata/enums/FruitType.h"
#include "masterdata/enums/JobType.h"
#include "masterdata/enums/MaterialType.h"
#include "masterdata/enums/QuestCategory.h"
#include "masterdata/enums/TipsType.h"

// The names must match the enumerators in the header, and one added there has to be added here
// too.
REFLECT_ENUM(FruitType::FRUIT, NONE, HP_SML, HP_MID, HP_BIG, MANA_SML, MANA_MID, MANA_BIG, MOVE_UP, MAX);
REFLECT_ENUM(JOB_TYPE, NONE, FENCER, KNIGHT, WARIER, MAGICIAN, MONK, ARCHER, THIEF, JOB008);
// This enumeration starts at 1, as TIPS_TYPE does, so a name's place in the list is not its value:
// ITEM is first but is 1.
REFLECT_ENUM(MATERIAL_TYPE, ITEM, EQUIPMENT, CHARACTER, GOLD, MONSTER, FREE_COIN, ORB, MAX);
REFLECT_ENUM(QUEST_CATEGORY, STORY, EVENT, DUNGEON_OLD, MULTI, RAID, RANKING, DUNGEON, DEFENCE_RAID_QUEST,
             DEFENCE_RAID_BOSS, PVP);
REFLECT_ENUM(TIPS_TYPE, FIRST_DL, UPDATE_DL, TITLE_HOME, QUEST_HOME, QUEST_BEFORE, MULTI_BEFORE, QUEST_FAILED);
