#pragma once

#include "masterdata/enums/EventTypes.h"

#include <string>

/// Puts the bonus orders of raid and ranking events into words.
struct RaidBonusOrderHelper
{
    /// Empty for an unknown kind of order.
    static std::string GetBonusOrderText(RAID_BONUS_ORDER_TYPE type, int value);
};
