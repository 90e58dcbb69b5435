/*
 * Defines the save file for the menu positions and its stored fields.
 */
#include "userdata/persist/PersistGame.h"

UnstablePersist<PersistGame::Game> PersistGame::info("game.dat", "PersistGame.Game");

REFLECT(PersistGame::Game, void, FIELDS(LastStoryWorldId, LastDungeonQuestId, LastOldDungeonQuestId));
