#pragma once

// Every table at once, for the registry, tools and tests. Game code includes only the groups that it reads.

#include "masterdata/tables/ArenaTables.h"
#include "masterdata/tables/CharacterTables.h"
#include "masterdata/tables/DefenceRaidTables.h"
#include "masterdata/tables/DungeonTables.h"
#include "masterdata/tables/EnemyTables.h"
#include "masterdata/tables/GrowthTables.h"
#include "masterdata/tables/ItemTables.h"
#include "masterdata/tables/MissionTables.h"
#include "masterdata/tables/QuestTables.h"
#include "masterdata/tables/RaidTables.h"
#include "masterdata/tables/ShopTables.h"
#include "masterdata/tables/SkillTables.h"
#include "masterdata/tables/TextTables.h"
