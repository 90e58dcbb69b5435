/*
 * Turns one hit into damage figures and writes them, with the flags that describe the hit, to the
 * damaged unit's DamageCtrl. Calculate drives the rest: it classifies the hit, rolls for a
 * critical, sets attack against defence, then applies rates, bonuses, flat terms and a random
 * spread. The physical and the magic part travel side by side in a Parts value and are added
 * together only in Publish. The steps share state through _Ctrl, _Ambush, _AilmentFactor and
 * _HasAilmentBonus, so a step that reads one of them has to stay behind the step that sets it.
 */
#include "battle/collision/damage/DamageFormula.h"

#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/buff/BuffParam.h"
#include "battle/collision/damage/DamageCtrlParam.h"
#include "battle/collision/shape/CollisionShape.h"
#include "battle/collision/status/StatusManager.h"
#include "battle/enemy/framework/EmLeaderBuffManager.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/enemy/framework/EnemySetup.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/records/UnitParam.h"
#include "battle/object/framework/OmBase.h"
#include "battle/player/skill/PassiveParam.h"

#include <algorithm>
#include <cmath>

namespace damage_formula
{
using ELEMENT = ElementID::ELEMENT;

constexpr float Percent = 0.01f;
// NoteBackAttack writes this into a history entry's frame, both for a new entry and for a repeat.
constexpr float BackAttackWindow = 30;
constexpr int RollMax = 100;

// An attack below this share of the defence only grazes.
constexpr float GrazeThreshold = 0.57f;
// Just below the threshold this share almost meets the normal formula, so damage has no big jump
// there: against defence 100, attack 56 gives 3.5 and attack 58 gives 4.
constexpr float GrazeShare = 0.0625f;
constexpr float AttackShare = 0.5f;
constexpr float DefenceShare = 0.25f;
// Share of the attack that makes up the minimum damage, before the extra 1 that Calculate adds:
// attack 320 has a floor of 11.
constexpr float FloorShare = 0.03125f;

/// A rate per ten thousand as a fraction.
float Share(int rate)
{
    return static_cast<float>(rate) * DamageCtrl::FRACTION;
}

/// The same for a passive that only ever helps.
float Bonus(int rate)
{
    // A negative rate counts as 0, so the passive can't turn into a penalty: 500 gives 0.05 and
    // -500 gives 0.
    return Share(std::max(rate, 0));
}

// For values in whole percent, unlike Share: 50 gives 0.5.
float Percentage(int value)
{
    return static_cast<float>(value) * Percent;
}

// NONE and MAX are both outside the range, so a value that passes names a real element.
bool IsElement(ELEMENT element)
{
    return element > ELEMENT::NONE && element < ELEMENT::MAX;
}

/// The player races follow the monsters' in the formula's numbering.
RaceID::EM RaceOf(const UnitParam& param, bool isPlayer)
{
    return isPlayer ? static_cast<RaceID::EM>(static_cast<int>(param.PlRace) + static_cast<int>(RaceID::EM::CRUST))
                    : param.EmRace;
}

// A unit that is no enemy, or an enemy without a manager, yields a default BuffEffect, so callers
// can read its fields without a check.
EmLeaderBuffManager::BuffEffect LeaderBuffOf(Ref<UnitBase> unit)
{
    const Ref<EnemyBase> enemy = unit.As<EnemyBase>();
    return enemy && enemy->LeaderBuffManager ? enemy->LeaderBuffManager->BuffData : EmLeaderBuffManager::BuffEffect{};
}

// Serves both sides: RollCritical asks for the attacker's rate and CounterBanishCut for the
// defender's.
int CriticalRateOf(const DamageCtrl::UnitRecords& unit)
{
    return unit.Param.BattleLuck + unit.Param.CriticalRate + unit.Buff.GetValue(SkillEffectID::BATTLELUCK_PLUS) +
           unit.Passive.GetValue(SkillEffectID::BATTLELUCK_PLUS);
}
} // namespace damage_formula

// The hit must have an AttackParam, because it is dereferenced here without a check. _Ctrl, _Mine
// and _Theirs are references, so their objects have to outlive the formula. _Atk is looked up from
// the unit in the hit info, which for a shell is the shell and not its parent.
DamageFormula::DamageFormula(DamageCtrl& ctrl, const HitInfo& myHitInfo, const HitInfo& attackerHitInfo)
    : _Ctrl(ctrl), _Mine(myHitInfo), _Theirs(attackerHitInfo), _Attack(*attackerHitInfo.AttackParam()),
      _Tuning(DamageTuning()), _Source(attackerHitInfo), _Skill(_Source.Rates()),
      _Atk(DamageCtrl::getParam(attackerHitInfo.Unit)), _Def(DamageCtrl::getParam(myHitInfo.Unit))
{
}

void DamageFormula::Calculate()
{
    using namespace damage_formula;
    // Has to come first: the attack flags, races, element and ailment factor that it sets are read
    // by nearly all later steps.
    Classify();
    const int attackRate = AttackRateOfThisHit();
    // Ambush needs the attacker's own turn or a hit by the attacker in person, so a shell that
    // lands outside its owner's turn gets none. It is set before RollCritical, which it forces to
    // succeed, and before AimBonus, which adds it.
    if (attackRate != 0 && _Source.Attacker && (_Source.Attacker->IsMyTurn || _Source.Attacker == _Source.Hitter))
        _Ambush = Share(_Atk.Buff.GetValue(SkillEffectID::AMBUSH));
    _Ctrl.isCritical = RollCritical();

    const Parts power = AttackPower();
    const Parts powerRate = AttackPowerRate();
    // Skill rates are per ten thousand: a power of 200 with a power rate of 1.3 and a PowerRate of
    // 15000 makes an attack of 390.
    const Parts attack{power.Physical * powerRate.Physical * static_cast<float>(_Skill.PowerRate) *
                           DamageCtrl::FRACTION,
                       power.Magic * powerRate.Magic * static_cast<float>(_Skill.MagicRate) * DamageCtrl::FRACTION};
    // A thief's critical ignores defence altogether: attack 100 against defence 100 yields 50
    // instead of 25.
    const Parts defence = _Ctrl.isCritical && _Atk.Param.Job == JOB_TYPE::THIEF ? Parts{} : Defence();

    Parts damage{BaseDamage(attack.Physical, defence.Physical), BaseDamage(attack.Magic, defence.Magic)};
    ApplyRaceAndElementRates(damage);
    ApplyHpPassives(damage);
    damage.Scale(1 - MagicVolumeCut());

    // The floor comes from the attack alone and is scaled by the attack rate but not by race,
    // element or bonus factors, so those can't push damage under it. Attack 320 at an attack rate
    // of 50 keeps a floor of 5.5.
    Parts floor{attack.Physical * FloorShare + 1, attack.Magic * FloorShare + 1};
    damage.Scale(Percentage(attackRate));
    floor.Scale(Percentage(attackRate));

    // BonusSum must run before IsWeakened below, as it is what sets _HasAilmentBonus.
    damage.Scale(BonusSum());
    // Only the magic part is cut. The call may draw from the same generator as RollCritical, so
    // swapping the two would change both results.
    damage.Magic *= 1 - CounterBanishCut();
    if (IsWeakened())
        damage.Scale(1 + Bonus(_Atk.Passive.GetValue(SkillEffectID::ACID)));

    // Flat terms come after the bonus factors and are not multiplied by them, but the unit rates
    // and the spread that follow do scale them.
    damage = AddFlatTerms(damage, floor);
    ApplyUnitRates(damage);
    Spread(damage);
    Publish(damage, attackRate);
}

void DamageFormula::Classify()
{
    _Ctrl.isPlayerAttack = static_cast<bool>(_Source.Attacker.As<PlayerBase>());
    _Ctrl.isEnemyAttack = static_cast<bool>(_Source.Attacker.As<EnemyBase>());
    _Ctrl.isOmAttack = static_cast<bool>(_Source.Attacker.As<OmBase>());
    _Ctrl.isNoSpin = _Attack.NoSpin;
    _Ctrl.isNoKill = _Attack.NoKill;
    _Ctrl.isMagicDamage = _Skill.IsMagic;
    _Ctrl.isArrowDamage = _Skill.IsActiveSkill && DamageCtrl::IsArrowDamage(_Theirs);

    // Uses the attack's plain rate, not the one reduced for multiple hits. With neither a rate nor
    // a flat value, both part flags stay false and Publish clears the hit's markers.
    const bool dealsDamage = _Attack.AttackRate != 0 || _Attack.AttackValue != 0;
    _Ctrl.isPowerAttr = dealsDamage && _Skill.PowerRate != 0;
    _Ctrl.isMagicAttr = dealsDamage && _Skill.MagicRate != 0;

    _AtkRace = damage_formula::RaceOf(_Atk.Param, _Ctrl.isPlayerAttack);
    _DefRace = damage_formula::RaceOf(_Def.Param, static_cast<bool>(_Ctrl.Unit.As<PlayerBase>()));
    _Element = _Skill.UsesWeaponElement ? _Atk.Param.WepElement : _Skill.Element;
    // Without promotion data the factor keeps its initial 1; a DamageUpRate of 0.5 makes it 1.5.
    if (const StatusPromotionData* promotion =
            GameMain::Instance()->GetStatusPromotionData(_Ctrl.Unit->StatusPromotionIndex))
        _AilmentFactor = promotion->DamageUpRate + 1;
}

DamageFormula::Parts DamageFormula::AttackPower() const
{
    const UnitParam& stats = _Atk.Param;
    int strength = stats.Power;
    int magic = stats.MagicPower;
    // Objects carry separate stats for hitting players and for hitting anything else, so the
    // ordinary pair is replaced.
    if (_Ctrl.isOmAttack)
    {
        const bool hitsPlayer = static_cast<bool>(_Mine.Unit.As<PlayerBase>());
        strength = hitsPlayer ? stats.Power_vsPl : stats.Power_vsEm;
        magic = hitsPlayer ? stats.Magic_vsPl : stats.Magic_vsEm;
    }

    // Flat buffs join the stats before the hitter's rates, so they are multiplied too: (100 + 20)
    // at a rate of 1.5 gives 180.
    Parts power{static_cast<float>(strength + _Atk.Buff.GetValue(SkillEffectID::POWER_PLUS)),
                static_cast<float>(magic + _Atk.Buff.GetValue(SkillEffectID::MAGIC_PLUS))};
    const Ref<UnitBase> hitter = _Source.Hitter;
    if (hitter)
    {
        power.Physical *= hitter->GetPowerRate();
        power.Magic *= hitter->GetMagicRate();
    }
    // Clears only the magic gathered so far. Element and race power are added afterwards, so such
    // a skill can still have a magic part.
    if (_Skill.IsMagicZero)
        power.Magic = 0;
    AddElementPower(power);

    using FREEZE_PROGRESS = StateParam::FREEZE_PROGRESS;
    // This is the hitter's own freeze, not the damaged unit's. It changes the physical part only,
    // including the element and race power already added to it.
    const FREEZE_PROGRESS freeze =
        hitter && hitter->StateParam ? hitter->StateParam->getFreezeProgress() : FREEZE_PROGRESS::NONE;
    if (freeze == FREEZE_PROGRESS::FIRST_PHASE)
        power.Physical *= _AilmentFactor * _Tuning.FreezeFirstPhaseAddRate + 1;
    else if (freeze == FREEZE_PROGRESS::SECOND_PHASE)
        power.Physical *= _AilmentFactor * _Tuning.FreezeSecondPhaseAddRate + 1;
    return power;
}

void DamageFormula::AddElementPower(Parts& power) const
{
    // A player's element power is all magic; everybody else's counts for both parts.
    const auto add = [&](float amount) {
        power.Magic += amount;
        if (!_Ctrl.isPlayerAttack)
            power.Physical += amount;
    };

    // The weapon's element power counts only if the attack carries the weapon's element.
    // Characters scale it by the product of their element power rates, other hitters use it as it
    // is.
    if (_Element == _Atk.Param.WepElement)
    {
        const Ref<CharacterBase> character = _Source.Hitter.As<CharacterBase>();
        add(static_cast<float>(_Atk.Param.WepElementPower) * (character ? character->ElementPowerRate.Product() : 1));
    }
    if (damage_formula::IsElement(_Element))
        add(static_cast<float>(DamageCtrl::GetElementAtatckPlus(_Atk.Passive, _Atk.Buff, _Element)));
    // Depends on the defender's element, whatever the attack's own element is.
    add(static_cast<float>(DamageCtrl::GetElementKillerPlus(_Atk.Passive, _Atk.Buff, _Def.Param.Element)));

    // Goes to both parts for every attacker, unlike the element power above.
    const auto racePlus = static_cast<float>(DamageCtrl::GetRaceAttackPlus(_Atk.Passive, _Atk.Buff, _DefRace));
    power.Physical += racePlus;
    power.Magic += racePlus;
}

DamageFormula::Parts DamageFormula::AttackPowerRate() const
{
    using namespace damage_formula;
    const EmLeaderBuffManager::BuffEffect leader = LeaderBuffOf(_Source.Hitter);
    // Buff and leader effect are added, not multiplied: a POWER_PERUP of 2000 and an AttackUp of
    // 10 give 0.2 + 1 + 0.1 = 1.3.
    return {Share(_Atk.Buff.GetValue(SkillEffectID::POWER_PERUP)) + 1 + Percentage(leader.AttackUp),
            Share(_Atk.Buff.GetValue(SkillEffectID::MAGIC_PERUP)) + 1 + Percentage(leader.MagicAttackUp)};
}

// Flat buffs are added first and then scaled by the summed rates: defence 80 with DEF_PLUS 20,
// DEF_PERUP 1000 and a leader bonus of 10 gives 100 * 1.2 = 120. Arrow damage selects the ranged
// stat and the matching leader bonus; flat and percentage buffs are the same for both kinds.
DamageFormula::Parts DamageFormula::Defence() const
{
    using namespace damage_formula;
    const EmLeaderBuffManager::BuffEffect leader = LeaderBuffOf(_Mine.Unit);
    const bool isArrow = _Ctrl.isArrowDamage;
    const int physical =
        (isArrow ? _Def.Param.RangedDefence : _Def.Param.MeleeDefence) + _Def.Buff.GetValue(SkillEffectID::DEF_PLUS);
    const float physicalRate = Share(_Def.Buff.GetValue(SkillEffectID::DEF_PERUP)) + 1 +
                               Percentage(isArrow ? leader.LongDeffenceUp : leader.CloseDeffenceUp);
    const int magic = _Def.Param.MagicDefence + _Def.Buff.GetValue(SkillEffectID::MAGIC_DEF_PLUS);
    const float magicRate =
        Share(_Def.Buff.GetValue(SkillEffectID::MAGIC_DEF_PERUP)) + 1 + Percentage(leader.MagicDeffenceUp);
    return {static_cast<float>(physical) * physicalRate, static_cast<float>(magic) * magicRate};
}

int DamageFormula::AttackRateOfThisHit() const
{
    const Ref<CharacterBase> character = _Ctrl.Unit.As<CharacterBase>();
    // Only characters have a hit count, so other targets take the full rate on every hit.
    if (!character || _Attack.MultiHit <= 0 || _Attack.MultiHitDecreaseRate < 1)
        return _Attack.AttackRate;
    // The first hit has count 1 and loses nothing. With a rate of 100 and a decrease of 30, hits
    // one to four get 100, 70, 40 and 10, and from the fifth on the lower limit of 1 holds.
    return std::max(1, _Attack.AttackRate - _Attack.MultiHitDecreaseRate * (character->MultiHitCount - 1));
}

// Draws from the damaged unit's generator, also when the roll is about the attacker's luck. Each
// call advances it, so adding or dropping one shifts the rolls that follow.
int DamageFormula::Roll() const
{
    return _Ctrl.Unit->RandomExtCritical.Range(0, damage_formula::RollMax);
}

bool DamageFormula::RollCritical()
{
    // Cleared before the early return, so that a value from an earlier hit can't linger on the
    // DamageCtrl.
    _Ctrl.isShiningStageCritical = false;
    if (!_Ctrl.isPlayerAttack || _Attack.NoCritical)
        return false;

    const Ref<PlayerBase> victim = _Ctrl.Unit.As<PlayerBase>();
    // The attacker is known to be a player here, because isPlayerAttack was tested above. The
    // victim's SHINING_STAGE_CRITICAL buff forces a critical unless attacker and victim are on the
    // same side.
    const bool isOwnSide = victim && victim->IsPlayer == _Source.Attacker.As<PlayerBase>()->IsPlayer;
    _Ctrl.isShiningStageCritical = !isOwnSide && _Def.Buff.GetValue(SkillEffectID::SHINING_STAGE_CRITICAL) >= 1;

    // The parts of the chance are simply added and the roll may equal the total: a rate of 20, an
    // attack bonus of 5 and a thief bonus of 10 win on any roll up to 35.
    const int thiefBonus = _Atk.Param.Job == JOB_TYPE::THIEF ? _Tuning.ThiefCriticalBaseRate : 0;
    // Rolled even when the outcome is forced, so that every device's generator stays in step.
    const bool isLucky = Roll() <= damage_formula::CriticalRateOf(_Atk) + _Attack.CriticalRate + thiefBonus;
    return isLucky || _Ambush != 0 || _Ctrl.isShiningStageCritical;
}

// Attack 100 against defence 100 gives 50 - 25 = 25. The graze branch also keeps the result from
// going negative, which the subtraction would do once the attack fell under half the defence.
float DamageFormula::BaseDamage(float attack, float defence)
{
    using namespace damage_formula;
    return attack < GrazeThreshold * defence ? attack * GrazeShare : attack * AttackShare - defence * DefenceShare;
}

void DamageFormula::ApplyRaceAndElementRates(Parts& damage) const
{
    using namespace damage_formula;
    // The MONK_ABILITY buff makes a unit of another job count as holy too.
    const auto isHoly = [](const DamageCtrl::UnitRecords& unit) {
        return unit.Param.Job == JOB_TYPE::MONK || unit.Buff.IsBuff(SkillEffectID::MONK_ABILITY);
    };
    // The two undead rates depend on race and holiness alone, not on which side either unit is on.
    // Both can apply to the same hit.
    if (_DefRace == RaceID::EM::UNDEAD && !isHoly(_Atk))
        damage.Scale(_Tuning.PlayerToUndeadRate);
    if (_AtkRace == RaceID::EM::UNDEAD && isHoly(_Def))
        damage.Scale(_Tuning.UndeadToPlayerRate);

    const ELEMENT element = IsElement(_Element) ? _Element : ELEMENT::NONE;
    // Each rate is a factor of its own, so they compound: attack rates of 2000 and 1000 give 1.2 *
    // 1.1 = 1.32. Defence rates are subtracted from 1 in the same way.
    damage.Scale(1 + Share(DamageCtrl::GetElementAttackRate(_Atk.Passive, _Atk.Buff, element)));
    damage.Scale(1 + Share(DamageCtrl::GetElementKillerRate(_Atk.Passive, _Atk.Buff, _Def.Param.Element)));
    damage.Scale(1 + Share(DamageCtrl::GetRaceAttackRate(_Atk.Passive, _Atk.Buff, _DefRace)));
    damage.Scale(1 - Share(DamageCtrl::GetElementDefenceRate(_Def.Passive, _Def.Buff, element)));
    damage.Scale(1 - Share(DamageCtrl::GetRaceDefenceRate(_Def.Passive, _Def.Buff, _AtkRace)));
    // The skill's rate is added on top of RATE100, and only against the race that it names: a
    // RaceRate of 2000 adds 0.2 to the factor.
    damage.Scale(Share(DamageCtrl::RATE100 + (_Skill.KilledRace == _DefRace ? _Skill.RaceRate : 0)));
}

void DamageFormula::ApplyHpPassives(Parts& damage) const
{
    using damage_formula::Bonus;
    if (const Ref<DamageCtrl> attacker = _Source.Attacker ? _Source.Attacker->DamageCtrl : nullptr)
    {
        // Grows as the attacker loses HP: a passive of 3000 at an HP ratio of 0.4 gives 1 + 0.3 *
        // 0.6 = 1.18, and at a ratio of 1 nothing.
        damage.Scale(1 + Bonus(_Atk.Passive.GetValue(SkillEffectID::REST_HP_ATK_PERUP)) * (1 - attacker->HPRatio()));
        if (attacker->HP() == attacker->HPMax())
            damage.Scale(1 + Bonus(_Atk.Passive.GetValue(SkillEffectID::FULL_HP_ATK_PERUP)));
    }
    // Compares the damaged unit's HP as it stands while this hit is being worked out.
    if (_Ctrl.HP() == _Ctrl.HPMax())
        damage.Scale(1 - Bonus(_Def.Passive.GetValue(SkillEffectID::FULL_HP_DAMAGE_CUT_PER)));
}

float DamageFormula::MagicVolumeCut() const
{
    // The passive's value is not a rate but the number of the element it wards against, with 0 for
    // no ward.
    const int warded = _Def.Passive.GetValue(SkillEffectID::MAGIC_VOLUME_ELEMENT_DEF_PERUP);
    if (warded == 0 || warded != static_cast<int>(_Element) || _Tuning.ElementDamageCutRate.empty())
        return 0;
    float cut = _Tuning.ElementDamageCutRate.front().CutRate;
    // The last step whose MagicValue the defender reaches wins, so the table has to be in
    // ascending order. With steps at 100, 200 and 300, a magic power of 250 takes the second; one
    // of 50 still gets the first, which is the starting value.
    for (const ElementDamageCutRateData& step : _Tuning.ElementDamageCutRate)
    {
        if (step.MagicValue <= _Def.Param.MagicPower)
            cut = step.CutRate;
    }
    return cut;
}

float DamageFormula::BonusSum()
{
    float sum = 1 + ElementBonus();
    AddAimBonus(sum);
    if (_Ctrl.isCritical)
        sum += _Tuning.CriticalAddRate +
               damage_formula::Bonus(_Atk.Passive.GetValue(SkillEffectID::CRITICAL_DAMAGE_PERUP));
    AddAilmentBonus(sum);
    return sum;
}

float DamageFormula::ElementBonus()
{
    const ElementID::ELEMENT defending = _Def.Param.Element;
    const bool hasElement = _Element != ElementID::ELEMENT::NONE;
    // GetWeakElement returns what beats the defender, so a match here is the attacker's best case
    // and earns the strong rate.
    _Ctrl.isWeakElement = hasElement && _Element == ElementID::GetWeakElement(defending);
    if (_Ctrl.isWeakElement)
        return _Tuning.ElementAddRateStrong;
    if (hasElement && _Element == defending)
        return _Tuning.ElementAddRateEqual;
    // The attack has the element that the defender beats. Pairs without any relation add nothing.
    return hasElement && _Element == ElementID::GetStrongElement(defending) ? _Tuning.ElementAddRateWeak : 0;
}

void DamageFormula::AddAimBonus(float& sum)
{
    _Ctrl.isWeak = IsWeakPointHit();
    _Ctrl.isBackAttack = false;
    if (_Ctrl.isWeak)
        sum += AimBonus(_Tuning.WeakAddRate);
    // Independent of isWeak, so a part can earn both the general and its unique bonus.
    AddUniqueWeakPoint(sum);
    // A weak point takes precedence: the two aim bonuses never add up, and such a hit isn't
    // recorded in the back attack history.
    if (!_Ctrl.isWeak && _Ctrl.IsBackAttack(_Mine, _Theirs))
    {
        sum += AimBonus(_Tuning.BackAttackAddRate);
        _Ctrl.isBackAttack = NoteBackAttack();
    }
}

float DamageFormula::AimBonus(float rate) const
{
    const int passive = _Atk.Passive.GetValue(SkillEffectID::WEAK_RATE_PERUP);
    const float amplifier = passive >= 1 ? damage_formula::Share(passive) : static_cast<float>(passive);
    const float bonus = (_Ctrl.isArrowDamage ? 2 * rate : rate) + _Ambush;
    // Equivalent to (1 + bonus) * (1 + amplifier) - 1. An arrow at rate 0.25 with an ambush of 0.1
    // has a bonus of 0.6; a passive of 1000 raises it to 0.6 + 0.1 * 1.6 = 0.76.
    return bonus + amplifier * (bonus + 1);
}

bool DamageFormula::IsWeakPointHit() const
{
    if (!_Mine.CollisionPrimitive || !_Mine.CollisionPrimitive->SrcCollisionPrimitive.Weak)
        return false;
    const Ref<CharacterBase> character = _Mine.Unit.As<CharacterBase>();
    // A character can lose its weak points for a time through the big chef state or the flag; for
    // other units the shape's mark decides alone.
    return !character || (!character->IsBigchef() && !character->CheckFlag(CharacterBase::NO_WEAK_HIT));
}

void DamageFormula::AddUniqueWeakPoint(float& sum) const
{
    const WeakType::ID id =
        _Mine.CollisionPrimitive ? _Mine.CollisionPrimitive->SrcCollisionPrimitive.WeakId : WeakType::ID::NONE;
    // Only units set up as enemies have unique weak points. A shape without an id, or an id that
    // the setup doesn't list, adds nothing.
    const Shared<EnemySetup> setup = _Ctrl.Unit->UnitSetup.As<EnemySetup>();
    if (id == WeakType::ID::NONE || !setup)
        return;
    const auto weakness = std::ranges::find(setup->WeakParam, id, &WeakUniqueParam::Id);
    if (weakness == setup->WeakParam.end())
        return;
    // The base rate is due for hitting the spot, the type rate on top only for the right kind of
    // attack: 0.2 and 0.3 add 0.5 together.
    sum += weakness->BaseAddRate;
    if (MatchesWeakness(*weakness))
        sum += weakness->TypeAddRate;
}

bool DamageFormula::MatchesWeakness(const WeakUniqueParam& weakness) const
{
    using damage_formula::ELEMENT;
    using Type = WeakType::Type;
    switch (weakness.Type)
    {
    case Type::NONE: return false;
    // Everything that isn't magic counts, arrows included.
    case Type::PHYSICS: return !_Ctrl.isMagicDamage;
    case Type::CLOSE_RANGE: return _Attack.Range == AttackParam::HIT_RANGE::CLOSE;
    // Goes by the arrow flag, whereas CLOSE_RANGE goes by the range set on the attack.
    case Type::LONG_RANGE: return _Ctrl.isArrowDamage;
    case Type::MAGIC: return _Ctrl.isMagicDamage;
    case Type::ELEMENT_WEAK: return _Ctrl.isWeakElement;
    case Type::ELEMENT_FIRE: return _Element == ELEMENT::FIRE;
    case Type::ELEMENT_WATER: return _Element == ELEMENT::WATER;
    case Type::ELEMENT_WOOD: return _Element == ELEMENT::WOOD;
    case Type::ELEMENT_LIGHT: return _Element == ELEMENT::LIGHT;
    case Type::ELEMENT_DARK: return _Element == ELEMENT::DARK;
    }
    return false;
}

/// A run of hits from behind earns the bonus every time but is announced only once.
bool DamageFormula::NoteBackAttack()
{
    std::vector<DamageCtrl::BackAttackHistry>& history = _Ctrl.BackAttackHistryList;
    // Keyed by the hitter, so a shell has an entry separate from its owner's. An entry is added
    // only if none is found, which keeps this method from listing a hitter twice.
    const auto known = std::ranges::find(history, _Source.Hitter, &DamageCtrl::BackAttackHistry::target);
    if (known != history.end())
    {
        known->frame = damage_formula::BackAttackWindow;
        return false;
    }
    history.push_back({_Source.Hitter, damage_formula::BackAttackWindow});
    return true;
}

void DamageFormula::AddAilmentBonus(float& sum)
{
    // Marks the ailment even if its rate is 0, since IsWeakened cares about the condition and not
    // the amount. Several ailments add up: at a factor of 1.5, rates of 0.2 and 0.1 add 0.45.
    const auto addWhen = [&](bool holds, float rate) {
        if (!holds)
            return;
        sum += _AilmentFactor * rate;
        _HasAilmentBonus = true;
    };

    UnitBase& unit = *_Ctrl.Unit;
    _Ctrl.stunBreakFlg = unit.IsStun() && _Theirs.isBreakAttack();
    _Ctrl.iceBreakFlg = BreaksIce();
    addWhen(_Ctrl.stunBreakFlg, _Tuning.StunAddRate);
    addWhen(unit.IsBurning(), _Tuning.BurningAddRate);
    addWhen(_Ctrl.iceBreakFlg, _Tuning.FreezeAddRate);
    // One bonus for either kind of poison, so having both doesn't count double.
    addWhen(unit.IsPoison() || unit.IsDeadlyPoison(), _Tuning.PoisonAddRate);
    addWhen(unit.IsKokuen(), _Tuning.KokuenAddRate);
}

bool DamageFormula::BreaksIce() const
{
    if (!_Ctrl.Unit->IsFreeze() || !_Theirs.isBreakAttack() || _Attack.NoBreakIce)
        return false;
    // With NoBreakMyIce set, the ice breaks only after the freeze has lasted at least one turn.
    return !_Attack.NoBreakMyIce || _Ctrl.Unit->StatusManager->GetElapsedTurn(StateID::FREEZE) >= 1;
}

float DamageFormula::CounterBanishCut() const
{
    const CounterBanishData* banish =
        GameMain::Instance()->GetCounterBanishData(_Def.Passive.GetValue(SkillEffectID::COUNTER_BANISH));
    if (!banish)
        return 0;
    // The defender rolls against its own critical rate for the better cut. A critical hit skips
    // the roll and leaves the normal cut, so the number of draws depends on isCritical.
    const bool isLucky = !_Ctrl.isCritical && Roll() <= damage_formula::CriticalRateOf(_Def);
    return isLucky ? banish->CriticalCutRate : banish->NormalCutRate;
}

// Decides whether the attacker's ACID passive applies. Any debuff on the defender is enough, as
// are the listed states that have no bonus of their own in AddAilmentBonus.
bool DamageFormula::IsWeakened() const
{
    UnitBase& unit = *_Ctrl.Unit;
    return _HasAilmentBonus || unit.IsSpiderweb() || unit.IsBigchef() || unit.IsTrap() ||
           _Def.Buff.GetDebuffCount() > 0;
}

DamageFormula::Parts DamageFormula::AddFlatTerms(const Parts& damage, const Parts& floor) const
{
    const auto fixed = static_cast<float>(_Attack.AttackValue);
    // A part that the attack doesn't have stays 0 here, whatever was computed for it before.
    Parts result;
    if (_Ctrl.isPowerAttr)
        result.Physical = std::max(damage.Physical, floor.Physical) + fixed;
    // The fixed value counts once: it goes to the physical part if there is one and otherwise to
    // the magic part.
    if (_Ctrl.isMagicAttr)
        result.Magic = std::max(damage.Magic, floor.Magic) + (_Ctrl.isPowerAttr ? 0 : fixed);
    // Both parts take the flat buffs, even one that the attack does not have: they count twice.
    return {ApplyBuffs(result.Physical), ApplyBuffs(result.Magic)};
}

// The order matters: DAMAGE_UP is added before the percentages and DAMAGE_CUT is taken off after
// them. 100 with DAMAGE_UP 20 and DAMAGE_UP_PER 1000 is 132 before the defender's terms. Nothing
// clamps the result, so a large cut can make it negative.
float DamageFormula::ApplyBuffs(float damage) const
{
    using damage_formula::Share;
    damage += static_cast<float>(_Atk.Buff.GetValue(SkillEffectID::DAMAGE_UP));
    damage *= 1 + Share(_Atk.Buff.GetValue(SkillEffectID::DAMAGE_UP_PER));
    damage *= 1 + Share(_Def.Passive.GetValue(SkillEffectID::DAMAGE_TAKEN_PERUP));
    damage *= Share(DamageCtrl::RATE100 - _Def.Buff.GetValue(SkillEffectID::DAMAGE_CUT_PER));
    return damage - static_cast<float>(_Def.Buff.GetValue(SkillEffectID::DAMAGE_CUT));
}

// Without a hitter only the damaged unit's own rate applies. isMagicDamage picks one attack rate
// for both parts.
void DamageFormula::ApplyUnitRates(Parts& damage) const
{
    damage.Scale(_Ctrl.Unit->GetDefDamageRate());
    if (const Ref<UnitBase> hitter = _Source.Hitter)
        damage.Scale(hitter->GetAtkDamageRate() *
                     (_Ctrl.isMagicDamage ? hitter->GetAtkMagicDamageRate() : hitter->GetAtkPhysicalDamageRate()));
}

void DamageFormula::Spread(Parts& damage) const
{
    if (!_Mine.Unit.As<CharacterBase>())
        return;
    // The unit's seeded draw for the turn, so that every device arrives at the same damage.
    const float draw = engine::Clamp01(_Mine.Unit->RandomRate);
    for (float* part : {&damage.Physical, &damage.Magic})
    {
        // The spread only ever raises damage: with a DamageRandomRate of 0.05, 100 becomes 105 at
        // a draw of 0.5 and at most 110. Parts at or below 0 stay as they are.
        if (*part > 0)
            *part += 2 * *part * _Tuning.DamageRandomRate * draw;
    }
}

void DamageFormula::Publish(const Parts& damage, int attackRate)
{
    _Ctrl.attackerElement = _Element;
    _Ctrl.PowerDamage = damage.Physical;
    _Ctrl.MagicDamage = damage.Magic;
    _Ctrl.EveryDamage = damage.Physical + damage.Magic;

    // An attack without any damaging part must not be shown as a critical, weak point or back
    // attack hit.
    if (!_Ctrl.isPowerAttr && !_Ctrl.isMagicAttr)
    {
        _Ctrl.isBackAttack = false;
        _Ctrl.isWeak = false;
        _Ctrl.isWeakElement = false;
        _Ctrl.isCritical = false;
    }
    else if (_Ctrl.EveryDamage > 0 && _Ctrl.EveryDamage < 1)
    {
        // Keeps a tiny hit from vanishing in the total. PowerDamage and MagicDamage keep their
        // fractions, and a total of 0 or less is left alone.
        _Ctrl.EveryDamage = 1;
    }

    // A negative rate means that the knock-down follows the attack rate, including its decrease
    // over multiple hits. A KnockDownValue of 30 at a rate of 50 gives 15.
    const int knockDownRate = _Attack.KnockDownRate < 0 ? attackRate : _Attack.KnockDownRate;
    _Ctrl.KnockDownValue = engine::RoundToInt(damage_formula::Percentage(_Skill.KnockDownValue * knockDownRate));
}
