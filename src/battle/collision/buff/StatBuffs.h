/*
 * Describes how the buffs on a unit's figures look, without working out the figures themselves.
 * Each class answers CurrentLook with the type, the names and, for some, the placing of its
 * effect, and mostly lets IsGain choose between a buff and a debuff. BuffDataVisible is the common
 * base that these answers are meant for.
 */
#pragma once

#include "battle/collision/buff/BuffDataVisible.h"

/// More, or less, damage dealt.
class BuffDataDamageUp : public BuffDataVisible
{
protected:
    Look CurrentLook() const override
    {
        // Both branches give a fifth entry, a second effect name for bosses beside the ordinary
        // one in third place.
        if (IsGain())
            return {BUFF_TYPE::BUFF, "effect_state_attackup_01", "efp_attackup_00", Placing::FacingFrontScaled,
                    "efp_attackupboss_00"};
        return {BUFF_TYPE::DEBUFF, "effect_state_attackdown_01", "efp_attackdown_00", Placing::FacingFrontScaled,
                "efp_attackdownboss_00"};
    }
};

/// A better, or worse, chance of a critical hit.
class BuffDataCriticalUp : public BuffDataVisible
{
protected:
    Look CurrentLook() const override
    {
        if (IsGain())
            return {BUFF_TYPE::BUFF, "effect_state_attackup_01", "efp_criticalup_00", Placing::FacingFrontScaled};
        // The names here are those of a loss in BuffDataDamageUp, so the two debuffs look alike,
        // except that no boss effect is given.
        return {BUFF_TYPE::DEBUFF, "effect_state_attackdown_01", "efp_attackdown_00", Placing::FacingFrontScaled};
    }
};

/// More, or less, magic power.
class BuffDataMagicUp : public BuffDataVisible
{
protected:
    Look CurrentLook() const override
    {
        if (IsGain())
            return {BUFF_TYPE::BUFF, "effect_state_magicup_01", "efp_magicup_00"};
        return {BUFF_TYPE::DEBUFF, "effect_state_magicdown_01", "efp_mce01_11"};
    }
};

/// More, or less, defence.
class BuffDataDefUp : public BuffDataVisible
{
protected:
    Look CurrentLook() const override
    {
        if (IsGain())
            return {BUFF_TYPE::BUFF, "effect_state_defenseup_01", "efp_defup_00", Placing::FacingFrontScaled};
        // Only the loss has a boss effect of its own; the gain names none.
        return {BUFF_TYPE::DEBUFF, "effect_state_defensedown_01", "efp_defdown_00", Placing::FacingFrontScaled,
                "efp_defdownboss_00"};
    }
};

/// More, or less, defence against magic.
class BuffDataMagicDefUp : public BuffDataVisible
{
protected:
    Look CurrentLook() const override
    {
        if (IsGain())
            return {BUFF_TYPE::BUFF, "effect_state_magicup_01", "efp_magicdefup_00"};
        // This is the same look as a loss of magic power, so the effect alone does not tell the
        // two debuffs apart.
        return {BUFF_TYPE::DEBUFF, "effect_state_magicdown_01", "efp_mce01_11"};
    }
};

/// More, or less, defence against fire.
class BuffDataFireDefUp : public BuffDataVisible
{
protected:
    Look CurrentLook() const override
    {
        if (IsGain())
            return {BUFF_TYPE::BUFF, "effect_state_defenseupfire_01", "efp_defupfire_00"};
        // Fire, water and wood share this look for a loss; only their gains differ from one
        // another.
        return {BUFF_TYPE::DEBUFF, "effect_defense_up", "efp_defdown_00"};
    }
};

/// More, or less, defence against water.
class BuffDataWaterDefUp : public BuffDataVisible
{
protected:
    Look CurrentLook() const override
    {
        if (IsGain())
            return {BUFF_TYPE::BUFF, "effect_state_defenseupwater_01", "efp_defup_00"};
        return {BUFF_TYPE::DEBUFF, "effect_defense_up", "efp_defdown_00"};
    }
};

/// More, or less, defence against wood.
class BuffDataWoodDefUp : public BuffDataVisible
{
protected:
    Look CurrentLook() const override
    {
        if (IsGain())
            return {BUFF_TYPE::BUFF, "effect_state_defenseupwood_01", "efp_defuptree_00"};
        return {BUFF_TYPE::DEBUFF, "effect_defense_up", "efp_defdown_00"};
    }
};

/// Less damage taken.
class BuffDataDamageCut : public BuffDataVisible
{
protected:
    Look CurrentLook() const override { return {BUFF_TYPE::BUFF, "effect_state_damagecut_01", "efp_mce01_07"}; }
    // The look is the same whatever the sign of the value, so a change of sign gives no reason to
    // start the effect again.
    bool RestartsOnSignChange() const override { return false; }
};
