#pragma once

#include "battle/framework/records/AdjustParam.h"

/// The rules of arena battles; "first" is the player's side, "second" the opponent's, and lists go by turn.
class PvPCommonParam : public AdjustParam
{
public:
    float GetFirstDamageRate(int index) const;
    float GetSecondDamageRate(int index) const;
    float GetPvPMasterDamageRate() const;

    int Turn = 0;
    float StatusAddRate = 0;
    int StartMana = 0;
    std::vector<int> FirstManaRecover;
    std::vector<int> SecondManaRecover;
    std::vector<int> FirstDamageRate; ///< Per cent.
    std::vector<int> SecondDamageRate;
    int PvPMasterDamageRate = 0;
};
