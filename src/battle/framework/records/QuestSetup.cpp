/*
 * Describes authored quests to the engine's reflection; a stage may lack its waves and background
 * setup.
 */
#include "battle/framework/records/QuestSetup.h"

#include "battle/stage/setup/BgModelSetup.h"
#include "battle/stage/wave/WaveSequence.h"

REFLECT(QuestSetupData, void, FIELDS(comment, BGMName, BG), OPTIONAL_FIELDS(EnemyWave, OmWave, BgSetup));
REFLECT(QuestSetup, engine::Asset, FIELDS(QuestNo, QuestName, List));
REFLECT(QuestBundle, UnitBundle, FIELDS(QuestSetup));
