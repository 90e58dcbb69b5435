#pragma once

#include "core/Core.h"

#include <vector>

/// One step of the element cut that grows with the defender's magic power.
struct ElementDamageCutRateData
{
    int MagicValue = 0;
    float CutRate = 0;
};

/// One level of the passive that cuts magic damage.
struct CounterBanishData
{
    float NormalCutRate = 0;
    float CriticalCutRate = 0;
};

/// One level of the mark that makes ailments bite harder.
struct StatusPromotionData
{
    float StateRate = 0;
    float DotRate = 0;
    float DamageUpRate = 0;
};

/// The tuning of the damage formula and of the ailments' durations.
class DamageCtrlParam : public engine::Asset
{
public:
    float PlayerToUndeadRate = 0;
    float UndeadToPlayerRate = 0;
    int ThiefCriticalBaseRate = 0;
    float FreezeFirstPhaseAddRate = 0;
    float FreezeSecondPhaseAddRate = 0;

    // Terms of the bonus sum, which starts at 1.
    float ElementAddRateStrong = 0;
    float ElementAddRateEqual = 0;
    float ElementAddRateWeak = 0;
    float WeakAddRate = 0;
    float BackAttackAddRate = 0;
    float CriticalAddRate = 0;
    float StunAddRate = 0;
    float BurningAddRate = 0;
    float FreezeAddRate = 0;
    float PoisonAddRate = 0;
    float KokuenAddRate = 0;

    // Shares of the current HP lost each turn.
    float BurningDotRate = 0;
    float PoisonDotRate = 0;
    float KokuenDotRate = 0;
    float SpiderwebBurnDotRate = 0;

    int StunTurn = 0;
    int BurningTurn = 0;
    int FreezeTurn = 0;
    int PoisonTurn = 0;
    int KokuenTurn = 0;
    int SpiderwebTurn = 0;

    // The most that a unit takes in one damage sequence; below 1 there is no cap.
    int PlayerDamageMax = 0;
    int EnemyDamageMax = 0;
    int PlayerDamageMaxDefenceRaid = 0;
    int EnemyDamageMaxDefenceRaid = 0;

    float DamageRandomRate = 0;
    std::vector<int> PlayerLuckCriticalRate;
    std::vector<ElementDamageCutRateData> ElementDamageCutRate; ///< Ascending by MagicValue.
    std::vector<CounterBanishData> CounterBanish;
    std::vector<StatusPromotionData> StatusPromotion;
};
