/*
 * Defines the save file for the sorting choices and names the six fields that it stores.
 */
#include "userdata/persist/PersistSort.h"

UnstablePersist<PersistSort::SortDatas> PersistSort::sortdatas("sortdatas.dat", "PersistSort.SortDatas");

REFLECT(PersistSort::SortDatas, void,
        FIELDS(CharaType, CharaOrder, EquipmentChangeType, EquipmentChangeOrder, EquipmentItemType,
               EquipmentItemOrder));
