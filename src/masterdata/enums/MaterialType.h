#pragma once

/// The kind of a reward, a price or a picture-book entry. ITEM and ORB share the item table's ids.
enum class MATERIAL_TYPE
{
    ITEM = 1,
    EQUIPMENT,
    CHARACTER,
    GOLD,
    MONSTER,
    FREE_COIN,
    ORB,
    MAX,
};
