#pragma once

#include "masterdata/enums/MaterialType.h"

#include <string>

/// An amount of something, as every reward, price and condition row carries it.
struct MasterMaterial
{
    int material_type = 0;
    /// An item, equipment or character id, by type; gold and premium currency need none.
    int material_id = 0;
    int count = 0;

    MATERIAL_TYPE MaterialType() const { return static_cast<MATERIAL_TYPE>(material_type); }
    /// The display name; empty if the material has none or its row is missing.
    std::string Name() const;
};
