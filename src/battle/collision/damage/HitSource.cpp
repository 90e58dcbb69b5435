/*
 * Finds out who is behind a hit and reads the skill's rates, effect and magic flag from the master
 * data. The constructor separates the Hitter, the unit that touched the target, from the Attacker,
 * which for a shell is its parent. Rates then picks a table by the range that SkillId falls in,
 * and the row is combined with what the attacker's type allows. A missing row gives default values
 * rather than an error.
 */
#include "battle/collision/damage/HitSource.h"

#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrlParam.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/records/BattleCommonBundle.h"
#include "battle/framework/records/UnitParam.h"
#include "battle/object/framework/OmBase.h"
#include "battle/player/skill/SkillParam.h"
#include "battle/shell/framework/ShlBase.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/SkillTables.h"

namespace hit_source
{
// Skill ids are divided among the four tables.
constexpr int FirstEnemySkill = 99;
constexpr int FirstObjectSkill = 199;
constexpr int FirstActiveSkill = 299;
// Ids from 701 to 898 use the normal table in Rates, although they lie above the start of the
// active skills.
constexpr int FirstSmashSkill = 701;
constexpr int LastSmashSkill = 898;

// An enemy's or an object's row id is the table's base, the family in thousands, and the skill id.
constexpr int EnemyRowBase = 4000000;
constexpr int ObjectRowBase = 50000000;
constexpr int RowsPerFamily = 1000;

Shared<MasterDataNormalSkillRow> NormalRow(int skillId)
{
    return FirstRow(MasterDataSystem::Instance()->NormalSkill(),
                    [&](const auto& row) { return row.model_id == skillId; });
}

Shared<MasterDataActiveSkillRow> ActiveRow(int skillId, int level)
{
    return FirstRow(MasterDataSystem::Instance()->ActiveSkill(),
                    [&](const auto& row) { return row.model_id == skillId && row.level == level; });
}

int FamilyRowId(int base, Ref<UnitBase> unit, int skillId)
{
    // Unit 12 with enemy skill 105 has row 4000000 + 12000 + 105 = 4012105. Skill ids must stay
    // below 1000, or they would run into the next family.
    return base + RowsPerFamily * DamageCtrl::getParam(unit).Param.Id + skillId;
}

Shared<MasterDataEnemySkillRow> EnemyRow(Ref<UnitBase> unit, int skillId)
{
    return MasterDataSystem::Instance()->EnemySkillData().GetData(FamilyRowId(EnemyRowBase, unit, skillId), true);
}

Shared<MasterDataOmSkillRow> ObjectRow(Ref<UnitBase> unit, int skillId)
{
    return MasterDataSystem::Instance()->OmSkillData().GetData(FamilyRowId(ObjectRowBase, unit, skillId), true);
}

/// Any attacker obeys a row's two switches; only the side that the table is for gets its rates.
template <class Row>
SkillRates RatesOf(const Shared<Row>& row, bool isOwnTable)
{
    SkillRates rates;
    // The caller gets the defaults and needs no check of its own.
    if (!row)
        return rates;
    rates.IsMagicZero = row->magic_zero != 0;
    rates.UsesWeaponElement = row->use_wep_element != 0;
    if (!isOwnTable)
        return rates;
    rates.PowerRate = row->power_rate;
    rates.MagicRate = row->magic_rate;
    rates.IsMagic = row->magic_flag > 0;
    // Lets the template accept tables without this column; their KnockDownValue keeps its default.
    if constexpr (requires { row->knock_down_value; })
        rates.KnockDownValue = row->knock_down_value;
    return rates;
}

template <class Row>
DamageCtrl::SkillEffect EffectOf(const Shared<Row>& row)
{
    if (!row)
        return {};
    return {row->effect_id, row->effect_value, row->effect_turn, row->effect_count, row->decrement_type};
}

template <class Row>
bool IsMagicRow(const Shared<Row>& row)
{
    return row && row->magic_flag > 0;
}
} // namespace hit_source

// GameMain and its CommonParam have to be loaded before the first call. The reference points into
// that shared asset, so the caller must not keep it longer than the asset lives.
const DamageCtrlParam& DamageTuning()
{
    return *GameMain::Instance()->CommonParam->DamageCtrlParam;
}

HitSource::HitSource(const HitInfo& attackerHitInfo) : Hitter(attackerHitInfo.Unit), Attacker(attackerHitInfo.Unit)
{
    // A shell passes the attack on to its parent, while Hitter goes on naming the shell.
    if (const Ref<ShlBase> shell = Hitter.As<ShlBase>())
        Attacker = shell->ParentUnit;
    // Without an AttackParam, SkillId keeps its initial value.
    if (attackerHitInfo.AttackParam())
        SkillId = attackerHitInfo.AttackParam()->SkillId;
}

int HitSource::CastLevel() const
{
    const Ref<PlayerBase> player = Attacker.As<PlayerBase>();
    if (!player)
        return 1;
    const Ref<ShlBase> shell = Hitter.As<ShlBase>();
    // A shell answers with its own level, so the player's current selection has no influence on
    // it.
    return shell ? shell->Level : player->SelectedSkillLevel;
}

// Empty if the attacker is no player or has no such skill at the cast level; row lookups then fall
// back to level 1.
std::optional<int> HitSource::OwnedLevel() const
{
    const Ref<PlayerBase> player = Attacker.As<PlayerBase>();
    const Shared<SkillParam> skill = player ? player->GetSkillParam(SkillId, CastLevel()) : nullptr;
    return skill ? std::optional(skill->SkillLevel) : std::nullopt;
}

SkillRates HitSource::Rates() const
{
    using namespace hit_source;
    // The smash range has to be tested before the others, or 750 would be taken for an active
    // skill. So 98 and 750 are normal, 99 is an enemy's, 199 an object's, and 299 and 899 are
    // active.
    if (SkillId < FirstEnemySkill || (SkillId >= FirstSmashSkill && SkillId <= LastSmashSkill))
        return NormalSkillRates();
    if (SkillId < FirstObjectSkill)
        return EnemySkillRates();
    return SkillId < FirstActiveSkill ? ObjectSkillRates() : ActiveSkillRates();
}

SkillRates HitSource::NormalSkillRates() const
{
    return hit_source::RatesOf(hit_source::NormalRow(SkillId), static_cast<bool>(Attacker.As<PlayerBase>()));
}

SkillRates HitSource::ActiveSkillRates() const
{
    const Ref<PlayerBase> player = Attacker.As<PlayerBase>();
    const bool isShell = static_cast<bool>(Hitter.As<ShlBase>());
    // A shell whose parent is no player goes on, but gets only the row's two switches.
    if (!player && !isShell)
        return {};

    const std::optional<int> ownedLevel = OwnedLevel();
    const auto row = hit_source::ActiveRow(SkillId, ownedLevel.value_or(1));
    SkillRates rates = hit_source::RatesOf(row, static_cast<bool>(player));
    if (!row || !player)
        return rates;
    rates.IsActiveSkill = true;
    rates.KilledRace = static_cast<RaceID::EM>(row->race_id);
    rates.RaceRate = row->race_rate;
    // A shell's element follows its cast level and a direct hit's the owned level. A direct hit
    // without an owned level keeps the default element.
    if (isShell || ownedLevel)
        rates.Element = player->GetSkillElement(SkillId, isShell ? CastLevel() : *ownedLevel);
    return rates;
}

SkillRates HitSource::EnemySkillRates() const
{
    const auto row = hit_source::EnemyRow(Hitter, SkillId);
    const bool isEnemy = static_cast<bool>(Attacker.As<EnemyBase>());
    SkillRates rates = hit_source::RatesOf(row, isEnemy);
    // The weapon's element needs a weapon equipped on the hitter, whatever the row says.
    rates.UsesWeaponElement = rates.UsesWeaponElement && DamageCtrl::getParam(Hitter).Param.WepEquip;
    // A row without an element of its own lets the enemy's natural element through.
    if (row && isEnemy)
        rates.Element = row->element_attack != 0 ? static_cast<ElementID::ELEMENT>(row->element_id)
                                                 : DamageCtrl::getParam(Attacker).Param.Element;
    return rates;
}

SkillRates HitSource::ObjectSkillRates() const
{
    const auto row = hit_source::ObjectRow(Hitter, SkillId);
    const bool isObject = static_cast<bool>(Attacker.As<OmBase>());
    SkillRates rates = hit_source::RatesOf(row, isObject);
    if (row && isObject)
        rates.Element = static_cast<ElementID::ELEMENT>(row->element_id);
    return rates;
}

DamageCtrl::SkillEffect HitSource::Effect() const
{
    using namespace hit_source;
    // Here the attacker's type picks the table, not the id range, and the row is looked up by the
    // attacker instead of the hitter.
    if (Attacker.As<EnemyBase>())
        return EffectOf(EnemyRow(Attacker, SkillId));
    if (Attacker.As<OmBase>())
        return EffectOf(ObjectRow(Attacker, SkillId));
    if (!Attacker.As<PlayerBase>())
        return {};

    const auto row = ActiveRow(SkillId, OwnedLevel().value_or(1));
    DamageCtrl::SkillEffect effect = EffectOf(row);
    // Only the player's branch fills in the element; effects of enemies and objects keep the
    // default.
    if (row)
        effect.Element = static_cast<ElementID::ELEMENT>(row->element_id);
    return effect;
}

// Reads the row's flag whoever attacks, whereas Rates reports magic only for the side that the
// table belongs to.
bool HitSource::IsMagic() const
{
    using namespace hit_source;
    if (SkillId < FirstEnemySkill)
        return IsMagicRow(NormalRow(SkillId));
    if (SkillId < FirstObjectSkill)
        return IsMagicRow(EnemyRow(Hitter, SkillId));
    if (SkillId < FirstActiveSkill)
        return IsMagicRow(ObjectRow(Hitter, SkillId));
    return IsMagicRow(ActiveRow(SkillId, CastLevel()));
}
