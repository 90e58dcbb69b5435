/*
 * Turns the whole per cent figures of the arena record into factors. The two list getters share
 * one lookup that checks the index, while the master rate is a single figure.
 */
#include "battle/player/tuning/PvPCommonParam.h"

#include "battle/framework/records/BattleCommonBundle.h"

namespace pvp_common_param
{
constexpr float PerCent = 0.01f;

// An index outside the list gives 0, not 1: with {100, 150}, index 1 gives 1.5 and index 2 gives
// 0.
float RateAt(const std::vector<int>& rates, int index)
{
    return index >= 0 && index < std::ssize(rates) ? static_cast<float>(rates[index]) * PerCent : 0;
}
} // namespace pvp_common_param

REFLECT(PvPCommonParam, AdjustParam,
        FIELDS(Turn, StatusAddRate, StartMana, FirstManaRecover, SecondManaRecover, FirstDamageRate, SecondDamageRate,
               PvPMasterDamageRate));

float PvPCommonParam::GetFirstDamageRate(int index) const
{
    return pvp_common_param::RateAt(FirstDamageRate, index);
}

float PvPCommonParam::GetSecondDamageRate(int index) const
{
    return pvp_common_param::RateAt(SecondDamageRate, index);
}

float PvPCommonParam::GetPvPMasterDamageRate() const
{
    return static_cast<float>(PvPMasterDamageRate) * pvp_common_param::PerCent;
}
