/*
 * Keeps three ids in one saved record; each is zero until set and again after a reset.
 */
#pragma once

#include "userdata/persist/SaveFile.h"

/// Where the quest menus were left.
class PersistGame
{
public:
    struct Game
    {
        void ResetAllInfo() { *this = Game(); }

        int LastStoryWorldId = 0;
        int LastDungeonQuestId = 0;
        int LastOldDungeonQuestId = 0;
    };

    static UnstablePersist<Game> info;
};
