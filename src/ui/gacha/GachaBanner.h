#pragma once

#include "core/Core.h"
#include "masterdata/enums/GachaTypes.h"

/// Marks a banner picture with the place where it stands; nothing reads it yet.
class GachaBanner : public engine::Component
{
public:
    BANNER_POSITION position = BANNER_POSITION::GACHA;
};
