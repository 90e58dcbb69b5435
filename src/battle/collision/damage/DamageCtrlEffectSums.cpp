/*
 * Adds up what a unit's passives and buffs give for one element or one race. Each public getter
 * picks a column of EffectSet through a member pointer, SumFor finds the row for the element or
 * race, and Sum reads that effect from both records. The attack and defence getters for elements
 * go through SumWithAnyElement, which adds an effect shared by all elements. Nothing is stored, so
 * the results follow the records as they stand at the call.
 */
#include "battle/collision/buff/BuffParam.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/player/skill/PassiveParam.h"

#include <array>

namespace damage_ctrl_effect_sums
{
using Effect = SkillEffectID;

/// The effects that bear on one element or one race.
struct EffectSet
{
    // These fields hold effect ids to look up, not amounts. A Plus effect is a fixed amount, and a
    // Rate effect is counted in ten-thousandths where this program scales it by FRACTION.
    int AttackPlus = 0;
    int AttackRate = 0;
    int DefenceRate = 0;
    // The race rows leave both killer ids at 0, and no race getter reads them.
    int KillerPlus = 0;
    int KillerRate = 0;
};

/// By element, from FIRE on.
constexpr std::array<EffectSet, 5> ElementEffects{{
    {Effect::FIRE_ATK_PLUS, Effect::FIRE_ATK_PERUP, Effect::FIRE_DEF_PERUP, Effect::FIRE_KILLER_PLUS,
     Effect::FIRE_KILLER_PERUP},
    {Effect::WATER_ATK_PLUS, Effect::WATER_ATK_PERUP, Effect::WATER_DEF_PERUP, Effect::WATER_KILLER_PLUS,
     Effect::WATER_KILLER_PERUP},
    {Effect::WOOD_ATK_PLUS, Effect::WOOD_ATK_PERUP, Effect::WOOD_DEF_PERUP, Effect::WOOD_KILLER_PLUS,
     Effect::WOOD_KILLER_PERUP},
    {Effect::LIGHT_ATK_PLUS, Effect::LIGHT_ATK_PERUP, Effect::LIGHT_DEF_PERUP, Effect::LIGHT_KILLER_PLUS,
     Effect::LIGHT_KILLER_PERUP},
    {Effect::DARK_ATK_PLUS, Effect::DARK_ATK_PERUP, Effect::DARK_DEF_PERUP, Effect::DARK_KILLER_PLUS,
     Effect::DARK_KILLER_PERUP},
}};

/// By race, from BEAST on.
constexpr std::array<EffectSet, 11> RaceEffects{{
    {Effect::BEAST_ATK_PLUS, Effect::BEAST_ATK_PERUP, Effect::BEAST_DEF_PERUP},
    {Effect::DRAGON_ATK_PLUS, Effect::DRAGON_ATK_PERUP, Effect::DRAGON_DEF_PERUP},
    {Effect::SPIRIT_ATK_PLUS, Effect::SPIRIT_ATK_PERUP, Effect::SPIRIT_DEF_PERUP},
    {Effect::DEMON_ATK_PLUS, Effect::DEMON_ATK_PERUP, Effect::DEMON_DEF_PERUP},
    {Effect::GOD_ATK_PLUS, Effect::GOD_ATK_PERUP, Effect::GOD_DEF_PERUP},
    {Effect::DEMI_HUMAN_ATK_PLUS, Effect::DEMI_HUMAN_ATK_PERUP, Effect::DEMI_HUMAN_DEF_PERUP},
    {Effect::UNDEAD_ATK_PLUS, Effect::UNDEAD_ATK_PERUP, Effect::UNDEAD_DEF_PERUP},
    {Effect::CRUST_ATK_PLUS, Effect::CRUST_ATK_PERUP, Effect::CRUST_DEF_PERUP},
    {Effect::HUMAN_KILLER_PLUS, Effect::HUMAN_KILLER_PERUP, Effect::HUMAN_GUARD_PERUP},
    {Effect::ELF_KILLER_PLUS, Effect::ELF_KILLER_PERUP, Effect::ELF_GUARD_PERUP},
    {Effect::DWARF_KILLER_PLUS, Effect::DWARF_KILLER_PERUP, Effect::DWARF_GUARD_PERUP},
}};

// Passives and buffs simply add: a passive of 300 and a buff of 200 for the same effect give 500.
int Sum(const PassiveParam& passive, const BuffParam& buff, int effectId)
{
    return passive.GetValue(effectId) + buff.GetValue(effectId);
}

/// The sum for an element or a race; 0 for one that the table does not have.
template <class Table, class Key>
int SumFor(const PassiveParam& passive, const BuffParam& buff, const Table& table, Key key, int EffectSet::* effect)
{
    // Rows start at key 1, so key 1 reads row 0. Key 0 wraps round to the largest size_t and fails
    // the bound check below, as does a key past the end, so one comparison covers both sides. A
    // new row must therefore go at the position that matches its enum value.
    const size_t index = static_cast<size_t>(key) - 1;
    return index < table.size() ? Sum(passive, buff, table[index].*effect) : 0;
}

/// The same, with the effect that counts for every element.
int SumWithAnyElement(const PassiveParam& passive, const BuffParam& buff, ElementID::ELEMENT element,
                      int anyElementEffect, int EffectSet::* effect)
{
    // Without this early return, a hit with no element would still collect the effect meant for
    // every element.
    if (element == ElementID::ELEMENT::NONE)
        return 0;
    // An element that has no row still gets the shared part, since only SumFor falls back to 0.
    return Sum(passive, buff, anyElementEffect) + SumFor(passive, buff, ElementEffects, element, effect);
}
} // namespace damage_ctrl_effect_sums

int DamageCtrl::GetElementAtatckPlus(const PassiveParam& passive, const BuffParam& buff, ElementID::ELEMENT element)
{
    using namespace damage_ctrl_effect_sums;
    // With ELEMENT_ATK_PLUS at 50 and FIRE_ATK_PLUS at 30, FIRE gets 80 and the other elements get
    // 50 plus their own effect.
    return SumWithAnyElement(passive, buff, element, Effect::ELEMENT_ATK_PLUS, &EffectSet::AttackPlus);
}

int DamageCtrl::GetElementAttackRate(const PassiveParam& passive, const BuffParam& buff, ElementID::ELEMENT element)
{
    using namespace damage_ctrl_effect_sums;
    return SumWithAnyElement(passive, buff, element, Effect::ELEMENT_ATK_PERUP, &EffectSet::AttackRate);
}

int DamageCtrl::GetElementDefenceRate(const PassiveParam& passive, const BuffParam& buff, ElementID::ELEMENT element)
{
    using namespace damage_ctrl_effect_sums;
    return SumWithAnyElement(passive, buff, element, Effect::ELEMENT_DEF_PERUP, &EffectSet::DefenceRate);
}

int DamageCtrl::GetElementKillerPlus(const PassiveParam& passive, const BuffParam& buff, ElementID::ELEMENT element)
{
    using namespace damage_ctrl_effect_sums;
    // Calls SumFor directly because no shared effect is counted for killers; an element outside
    // the table gives 0.
    return SumFor(passive, buff, ElementEffects, element, &EffectSet::KillerPlus);
}

int DamageCtrl::GetElementKillerRate(const PassiveParam& passive, const BuffParam& buff, ElementID::ELEMENT element)
{
    using namespace damage_ctrl_effect_sums;
    return SumFor(passive, buff, ElementEffects, element, &EffectSet::KillerRate);
}

int DamageCtrl::GetRaceAttackPlus(const PassiveParam& passive, const BuffParam& buff, RaceID::EM race)
{
    using namespace damage_ctrl_effect_sums;
    // For HUMAN, ELF and DWARF this column holds their KILLER_PLUS effects, so callers need no
    // special case for those races.
    return SumFor(passive, buff, RaceEffects, race, &EffectSet::AttackPlus);
}

int DamageCtrl::GetRaceAttackRate(const PassiveParam& passive, const BuffParam& buff, RaceID::EM race)
{
    using namespace damage_ctrl_effect_sums;
    return SumFor(passive, buff, RaceEffects, race, &EffectSet::AttackRate);
}

int DamageCtrl::GetRaceDefenceRate(const PassiveParam& passive, const BuffParam& buff, RaceID::EM race)
{
    using namespace damage_ctrl_effect_sums;
    // The same three races keep their GUARD_PERUP effects in this column.
    return SumFor(passive, buff, RaceEffects, race, &EffectSet::DefenceRate);
}
