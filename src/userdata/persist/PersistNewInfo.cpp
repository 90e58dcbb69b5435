/*
 * Defines the save file for the ids already seen and names the nine lists that it stores.
 */
#include "userdata/persist/PersistNewInfo.h"

UnstablePersist<PersistNewInfo::NewInfo> PersistNewInfo::info("new_info.dat", "PersistNewInfo.NewInfo");

REFLECT(PersistNewInfo::NewInfo, void,
        FIELDS(OldEquipments, OldQuests, OldEventWorlds, OldEventAreas, OldEventQuests, OldDungeonWorlds, OldRaidWorlds,
               OldRankingWorlds, OldDefenceRaidWorlds));
