#pragma once

#include "masterdata/enums/MaterialType.h"

/// A stack of one item or orb, as the player holds it or a price asks for it.
struct UserDataItem
{
    int count = 0;
    int material_id = 0;
    int material_type = 0;

    MATERIAL_TYPE MaterialType() const { return static_cast<MATERIAL_TYPE>(material_type); }
};
