#pragma once

#include "battle/enemy/boss/em046/Em046AdjustParam.h"
#include "battle/enemy/boss/em046/Em046States.h"
#include "battle/enemy/framework/EmState.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/presentation/effect/VfxAttackrangeCtrl.h"
#include "battle/presentation/effect/VfxHandle.h"

#include <array>

/// The helmet crab. Each turn it takes the next move of its tuning's pattern: a punch, a body press when players
/// crowd it, a roll at the farthest player a turn after showing its arrow, or a jumping press. On the last turn of its
/// anger it goes to the middle, shows the reach of its head strike a turn ahead, strikes, and lies down a turn; as its
/// life falls through each step of a list it goes to the middle to call back the minions it has lost.
class Em046 : public EnemyBase
{
public:
    using EmStateIndex = Em046State;
    using EM_ACTION_TYPE = Em046ActionType;
    using DASH_TYPE = Em046DashType;

    static constexpr float MoveSpeed = 6.0f;
    static constexpr float AngerSpeed = 8.0f;
    static constexpr float MoveRotRate = 0.15f;
    static constexpr float HeightScaleMin = 2.5f;
    static constexpr float HeightScaleMax = 4.5f;
    static constexpr float HeightScaleRate = 0.1f;

    // Frame and hits (Em046.cpp).
    void Init() override;
    void Move() override;
    void Final() override;
    bool OnNoReaction(HitInfo& mine, HitInfo& other) override;
    bool OnShrink(HitInfo& mine, HitInfo& other) override;
    bool OnBlown(HitInfo& mine, HitInfo& other) override;
    bool OnWeak(HitInfo& mine, HitInfo& other) override { return DefaultWeak(mine, other); }
    bool OnWeakElement(HitInfo& mine, HitInfo& other) override { return DefaultWeakElement(mine, other); }
    bool OnKnockDownDamage(HitInfo& mine, HitInfo& other) override;
    bool OnBurningDamage(HitInfo& mine, HitInfo& other) override;
    bool OnFreezeDamage(HitInfo& mine, HitInfo& other) override;
    void OnStun(int turnNum) override;
    void SetDamageReaction() override;
    void OnAnger() override;
    void OnAngerEnd() override;
    bool CheckKnockDown() override;

    EmStateIndex State() const;
    void Shift(EmStateIndex state);
    /// Writes the turn's action; an equal one is left alone unless `overwrite`.
    using CharacterBase::SetActionType;
    void SetActionType(EM_ACTION_TYPE type, bool overwrite);
    /// The roll's arrow over the crab, pointing where it will roll.
    void SetVfxTargetSp1();
    void StopVfxTargetSp1();
    /// False while any slot is empty or holds a dead minion, or there are no slots.
    bool IsAliveAllMinions() const;
    void SetHeightScale();
    /// Not called yet (either form): a rule or display that reads the boss's turn count would use these.
    int TurnCount() const { return turnCount; }
    void TurnCount(int value) { turnCount = value; }
    float HpRatio() const;

    EM_ACTION_TYPE EmActionType = EM_ACTION_TYPE::IDLE;
    EM_ACTION_TYPE OldEmActionType = EM_ACTION_TYPE::IDLE;
    DASH_TYPE DashType = DASH_TYPE::TARGET_UNIT;
    Shared<Em046AdjustParam> AdjustParam;
    std::array<int, 2> Rno{};
    std::vector<int> EmRno;
    int turnCount = 0;
    int DownCount = 0;
    std::vector<Ref<EnemyBase>> Minions;
    VfxAttackrangeCtrl VfxTarget;
    VfxHandle RollSignVfx;
    float ActTimer = 0;
    bool toShrink = false;
    bool toBlown = false;
    bool toDown = false;
    bool toStun = false;
    int PatternIndex = 0;
    int CallMinionCount = 0;
    float CallMinionHpRatio = 1;
    ::EmState EmState;

private:
    void setDefaultReaction(bool down);
    bool IsRollingSign() const;
    bool IsAtomicHeadSign() const;
};
