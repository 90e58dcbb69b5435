#pragma once

#include "battle/collision/status/StateParam.h"
#include "battle/collision/status/StatusBase.h"
#include "core/Core.h"

#include <array>
#include <vector>

class CharacterBase;
struct HitInfo;

/// A character's ailments: their gauges, their turns and the rules between them.
class StatusManager : public engine::Component
{
public:
    using STATE = StateID::STATE;

    static constexpr int STATE_RATE100 = 10000; ///< A full gauge, and full resistance.
    static constexpr int STATE_RATE70 = 7000;
    static constexpr int STATE_RATE30 = 3000;
    static constexpr int STATE_CORRECT = 100; ///< From the designers' hundredths to gauge units.
    static constexpr float STATE_FRACTION = 0.0001f;

    Ref<CharacterBase> Unit;
    std::array<int, static_cast<int>(STATE::MAX)> StateTurn{};
    std::vector<Shared<StatusBase>> StatusList;

    void Init();
    void Move() { ForEachStatus(&StatusBase::Move); }
    void MoveSecond() { ForEachStatus(&StatusBase::MoveSecond); }
    void Final() { ForEachStatus(&StatusBase::Final); }
    void TurnEnter() { ForEachStatus(&StatusBase::TurnEnter); }

    bool Has(STATE state) const;
    bool IsStun() const { return Has(STATE::STUN); }
    bool IsBurning() const { return Has(STATE::BURNING); }
    bool IsFreeze() const { return Has(STATE::FREEZE); }
    bool IsFreezeStep1() const { return Has(STATE::FREEZE_STEP1); }
    bool IsFreezeStep2() const { return Has(STATE::FREEZE_STEP2); }
    bool IsPoison() const { return Has(STATE::POISON); }
    bool IsKokuen() const { return Has(STATE::KOKUEN); }
    bool IsTrap() const { return Has(STATE::TRAP); }
    bool IsBigchef() const { return Has(STATE::BIGCHEF); }
    bool IsSpiderweb() const { return Has(STATE::SPIDERWEB); }
    bool IsDeadlyPoison() const { return Has(STATE::DEADLY_POISON); }
    Shared<StatusBase> GetStatus(STATE state) const;
    int GetElapsedTurn(STATE state) const;
    StateParam::FREEZE_PROGRESS getFreezeProgress() const;

    /// Builds the four gauges up from a damaging hit.
    void AddState(const HitInfo& attackerHitInfo);
    /// Adds hundredths of a gauge, whatever the resistance.
    void SetStateValue(STATE state, int value);
    /// Adds hundredths of a gauge without a hit; an ailment that is blocked stops short of full.
    void AddStateValue_basedouble(STATE state, int value, bool isCulcResist);
    void checkSetStateValue(STATE state, int value, int resist);
    /// Sets a gauge, and starts or ends its ailment to match.
    void setStateValue(STATE state, int newValue);
    /// Takes over the host's gauge.
    void SyncStateValue(STATE state, int newValue);
    int culcResist(STATE state) const;
    void CalcResist();
    void CalcAddResist();
    void SetState(STATE state, int value);
    void SetAddResist(STATE state, int value);
    static int GetAttackStateValue(STATE state, const HitInfo& attackerHitInfo);
    static int GetAttackBuningValue(const HitInfo& attackerHitInfo)
    {
        return GetAttackStateValue(STATE::BURNING, attackerHitInfo);
    }

    int GetStateTurn(STATE state) const;
    void SetStateTurn(STATE state, int turn);
    void SetBurningTurn();
    /// Answers true when this was the ailment's last turn.
    bool DecStateTurn(STATE state);
    /// Counts one of the unit's turns off the ailment and ends it when they are used up.
    void CalcState(STATE state);

    /// False when an ailment that the unit has shuts this one out.
    bool CheckAddState(STATE newState) const;
    /// Ends the ailments that the new one replaces.
    void UpdateState(STATE newState);
    void DeleteStatus(STATE state);
    void SetFirstHit(STATE state, bool value);
    void StatusResetVfx(STATE shape);

    // Reached through the unit's operations of the same names. Clear also forgets the gained resistance.
    void OnStun(int turnCount);
    void OffStun() { EndGauged(STATE::STUN); }
    void ClearStun();
    void OnStunSync() { Start(STATE::STUN); }
    void OnBurning();
    void OffBurning() { EndGauged(STATE::BURNING); }
    void ClearBurning();
    void OnBurningSync() { Start(STATE::BURNING); }
    void OnFreeze(int turnCount);
    void OffFreeze();
    void ClearFreeze();
    void OnFreezeSync() { Start(STATE::FREEZE); }
    void OnPoison();
    void OffPoison() { EndGauged(STATE::POISON); }
    void ClearPoison();
    void OnPoisonSync() { Start(STATE::POISON); }
    void OnFreezeStep1() { Start(STATE::FREEZE_STEP1); }
    /// Not called yet: thawing from the first stage of freezing would call this.
    void OffFreezeStep1() { DeleteStatus(STATE::FREEZE_STEP1); }
    void OnFreezeStep2() { Start(STATE::FREEZE_STEP2); }
    /// Not called yet: thawing from the second stage of freezing would call this.
    void OffFreezeStep2() { DeleteStatus(STATE::FREEZE_STEP2); }
    void OnTrap() { Start(STATE::TRAP); }
    void OffTrap() { DeleteStatus(STATE::TRAP); }
    void OnBigchef() { Start(STATE::BIGCHEF); }
    void OffBigchef() { DeleteStatus(STATE::BIGCHEF); }
    void OnSpiderweb(int turnCount) { StartFor(STATE::SPIDERWEB, turnCount); }
    void OffSpiderweb() { EndCounted(STATE::SPIDERWEB); }
    void ClearSpiderweb() { OffSpiderweb(); }
    void OnDeadlyPoison();
    void OffDeadlyPoison() { EndCounted(STATE::DEADLY_POISON); }
    void ClearDeadlyPoison() { OffDeadlyPoison(); }
    /// Weakens deadly poison to plain poison for its remaining turns.
    void DownDeadlyPoison();
    void OnKokuen();
    void OffKokuen() { EndCounted(STATE::KOKUEN); }
    void ClearKokuen() { OffKokuen(); }
    /// Not called yet: a guest's copy of the black-smoke state would call this.
    void OnKokuenSync() { Start(STATE::KOKUEN); }

private:
    /// How one gauge and its gained resistance move, in gauge units.
    struct GaugeRates
    {
        int TurnResist = 0;
        int AddResist = 0;
        int DecResist = 0;
    };

    void ForEachStatus(void (StatusBase::*step)());
    void Start(STATE state);
    void StartFor(STATE state, int turnCount);
    void StartGauged(STATE state, int turnCount);
    void EndCounted(STATE state);
    void EndGauged(STATE state);
    void CreateStatus(STATE state);
    void StartThroughUnit(STATE state);
    void EndThroughUnit(STATE state);
    void SettleFreezeSteps(int gauge);
    void DeleteAllIce();
    void SyncFreeze(int oldValue, int newValue);
    static int Resisted(int value, int resist);
    int BuildUpOfHit(STATE state, const HitInfo& attackerHitInfo) const;
    const GaugeRates& RatesOf(STATE state) const { return _Rates.at(static_cast<size_t>(state)); }

    std::array<GaugeRates, static_cast<int>(STATE::RESIST_MAX)> _Rates{
        {{}, {5, 30, 5}, {5, 20, 5}, {5, 40, 5}, {5, 40, 5}}};
};
