#pragma once

#include "userdata/persist/SaveFile.h"

/// The ids that the player has already seen; the menus mark everything else as new.
class PersistNewInfo
{
public:
    struct NewInfo
    {
        void ResetAllInfo() { *this = NewInfo(); }

        std::vector<std::string> OldEquipments;
        std::vector<int> OldQuests;
        std::vector<int> OldEventWorlds;
        std::vector<int> OldEventAreas;
        std::vector<int> OldEventQuests;
        std::vector<int> OldDungeonWorlds;
        std::vector<int> OldRaidWorlds;
        std::vector<int> OldRankingWorlds;
        std::vector<int> OldDefenceRaidWorlds;
    };

    static UnstablePersist<NewInfo> info;
};
