/*
 * Keeps a type and an order for each of three lists as plain integers in one saved record. The
 * constants are the initial values of the fields, so a new record and a reset one agree.
 */
#pragma once

#include "userdata/persist/SaveFile.h"

/// The sort key and direction of the character list and of the two equipment lists.
class PersistSort
{
public:
    static constexpr int DEFAULT_CHARA_TYPE = 0;
    static constexpr int DEFAULT_CHARA_ORDER = 0;
    static constexpr int DEFAULT_EQUIPMENT_CHANGE_TYPE = 0;
    static constexpr int DEFAULT_EQUIPMENT_CHANGE_ORDER = 0;
    static constexpr int DEFAULT_EQUIPMENT_ITEM_TYPE = 0;
    static constexpr int DEFAULT_EQUIPMENT_ITEM_ORDER = 0;

    struct SortDatas
    {
        // Choices go back to the constants above, so changing a constant also changes what a reset
        // gives.
        void ResetAllInfo() { *this = SortDatas(); }

        int CharaType = DEFAULT_CHARA_TYPE;
        int CharaOrder = DEFAULT_CHARA_ORDER;
        int EquipmentChangeType = DEFAULT_EQUIPMENT_CHANGE_TYPE;
        int EquipmentChangeOrder = DEFAULT_EQUIPMENT_CHANGE_ORDER;
        int EquipmentItemType = DEFAULT_EQUIPMENT_ITEM_TYPE;
        int EquipmentItemOrder = DEFAULT_EQUIPMENT_ITEM_ORDER;
    };

    static UnstablePersist<SortDatas> sortdatas;
};
