#pragma once

#include "battle/enemy/boss/em003/Em003AdjustParam.h"
#include "battle/enemy/boss/em003/Em003States.h"
#include "battle/enemy/framework/EmState.h"
#include "battle/enemy/framework/EnemyBase.h"

#include <array>

class ShlSetup;
class VfxAttackrangeCtrl;

/// The wyvern. On the ground it bites twice (or bites and spins once it is hurt), then takes off; in the air it
/// dashes at the players twice and breathes at the middle of the arena by its element after a turn's warning, and may
/// land again. Flying, it takes little from blows; arrows fill its knock-down gauge the faster.
class Em003 : public EnemyBase
{
public:
    using EmStateIndex = Em003State;
    using ATTACK_TYPE = Em003AttackType;
    using COMBO_TYPE = Em003ComboType;

    static constexpr float BREATH_SIGN_RANGE = 8;

    void Init() override;
    void Move() override;
    void MoveAfter() override;
    bool OnPreDamage(HitInfo& mine, HitInfo& other) override;
    bool OnNoReaction(HitInfo& mine, HitInfo& other) override;
    bool OnShrink(HitInfo& mine, HitInfo& other) override;
    bool OnBlown(HitInfo& mine, HitInfo& other) override;
    bool OnWeak(HitInfo& mine, HitInfo& other) override { return DefaultWeak(mine, other); }
    bool OnWeakElement(HitInfo& mine, HitInfo& other) override { return DefaultWeakElement(mine, other); }
    bool OnKnockDownDamage(HitInfo& mine, HitInfo& other) override;
    bool OnBurningDamage(HitInfo& mine, HitInfo& other) override;
    bool OnFreezeDamage(HitInfo& mine, HitInfo& other) override;
    void OnStun(int turnNum) override;
    void OnFreeze(int turnNum) override;
    void OnBigchef() override;
    void OnFreezeSync() override;
    void SetDamageReaction() override;
    bool ToBigchef() override;
    void AddKnockDownGauge(int value, HitInfo& mine, HitInfo& attacker) override;
    bool CheckKnockDown() override;

    EmStateIndex State() const;
    void Shift(EmStateIndex state);
    void SetAttackType(ATTACK_TYPE attack, COMBO_TYPE combo);
    bool IsSpinSignLoop() const;
    bool IsBreathSignLoop() const;

    // The breath's warning and the shells of two of its breaths.
    void PlayBreathSignVfx();
    void StopBreathSignVfx();
    void CreateThunderShl(Shared<ShlSetup> setup);
    void CreatePoisonShl(Shared<ShlSetup> setup);
    /// The dark wyvern's bite and breath weigh a player that they hit down for `turns` turns.
    void WeighDown(HitInfo& other, int value, int turns);

    bool toShrink = false;
    bool toBlown = false;
    bool toStun = false;
    bool toDown = false;
    ::EmState EmState;
    ATTACK_TYPE AttackType = ATTACK_TYPE::THINK;
    COMBO_TYPE ComboType = COMBO_TYPE::NONE;
    int AttackCount = 0; ///< Attacks made in the present phase, on the ground or in the air.
    Em003AdjustParam::_Difficulty DIfficulty;
    Shared<VfxAttackrangeCtrl> breathSignVfxCtrl;
    std::array<int, 9> thunderPosOrder = {1, 3, 7, 6, 0, 8, 2, 5, 4};
    float FlightLift = 0; ///< How high its body now rides above the ground.

private:
    void setDefaultReaction(bool down);
    /// Ends the flight as a blow or a freeze brings it down.
    void FallFromTheAir();
    void RideFlight();
};
