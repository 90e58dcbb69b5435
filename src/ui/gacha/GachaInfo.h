#pragma once

#include "core/Core.h"
#include "masterdata/enums/GachaTypes.h"

struct MasterDataGachaV2GachaRow;

/// What one draw costs and gives, at the player's current step.
class GachaInfo
{
public:
    GachaInfo(int gachaId, bool useTicket);

    int GachaId = 0;
    bool UseTicket = false;
    Shared<MasterDataGachaV2GachaRow> GachaMasterData;
    int CoinCount = 0;
    /// How many characters the draw gives.
    int Times = 0;
    int AddGroupId = 0;
    GACHA_TYPE GachaType = GACHA_TYPE::NONE;
    bool IsPaidOnly = false;

    /// Bought currency alone for a paid-only gacha, a ticket when one is to be used, else all currency.
    bool HaveEnoughCost() const;
};
