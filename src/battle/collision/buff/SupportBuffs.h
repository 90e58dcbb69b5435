#pragma once

#include "battle/collision/buff/BuffDataVisible.h"

/// A longer flick, shown as wings on the chest and both ankles.
class BuffDataMoveUp : public BuffDataVisible
{
public:
    void OffBuff(bool sound) override;
    void ClearBuff() override;

protected:
    Look CurrentLook() const override
    {
        if (IsGain())
            return {BUFF_TYPE::BUFF, "effect_state_speedup_01", "efp_itemwing_00"};
        return {BUFF_TYPE::DEBUFF, "effect_attack_up"};
    }
    void StartEffect(const Look& look) override;

private:
    VfxHandle PlayWing(const std::string& vfxName, const std::string& joint) const;

    VfxHandle VfxR;
    VfxHandle VfxL;
};

/// A weaker flick.
class BuffDataGravityControl : public BuffDataVisible
{
protected:
    Look CurrentLook() const override { return {BUFF_TYPE::DEBUFF, "effect_dstate_gravity_01", "efp_gravidown_00"}; }
    bool RestartsOnSignChange() const override { return false; }
};

/// The monk's power against the undead, lent to another.
class BuffDataMonkAbility : public BuffDataVisible
{
protected:
    Look CurrentLook() const override
    {
        if (IsGain())
            return {BUFF_TYPE::BUFF, "effect_state_bless_01", "efp_godbless_00"};
        return {BUFF_TYPE::DEBUFF, "effect_state_bless_01", "efp_godbless_00"};
    }
};

/// Brings its carrier back from one death.
class BuffDataResurrect : public BuffDataVisible
{
protected:
    Look CurrentLook() const override
    {
        return {BUFF_TYPE::BUFF, "effect_state_defenseup_01", "efp_phoenix_02", Placing::FacingFront};
    }
    bool RestartsOnSignChange() const override { return false; }
};

/// HP that comes back with every turn.
class BuffDataTurnRecoveryHp : public BuffDataVisible
{
public:
    bool Legendary = false; ///< Granted by a player with the legendary form of the skill.

    void OnBuff(bool sound) override;

protected:
    Look CurrentLook() const override
    {
        return {BUFF_TYPE::BUFF, "effect_state_regenhp_01", Legendary ? "efp_regregene_00" : "efp_mce01_11"};
    }
    bool RestartsOnSignChange() const override { return false; }
};
