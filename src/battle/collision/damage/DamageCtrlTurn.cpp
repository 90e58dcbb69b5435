/*
 * Plays out what a unit's ailments and regeneration do to it as its turn comes, one TurnUpdate
 * kind per call. CheckTurnUpdateState tells whether a kind is in effect, and TurnUpdateState asks
 * it again before acting, so a unit marked dead by an earlier kind takes no further damage or
 * healing. Losses go through SubHP, then a number is shown and the StatusManager is told.
 * Regeneration sums buffs and passives, while the remaining kinds only call the StatusManager.
 */
#include "battle/collision/buff/BuffManager.h"
#include "battle/collision/buff/BuffParam.h"
#include "battle/collision/buff/SupportBuffs.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/damage/DamageCtrlParam.h"
#include "battle/collision/damage/HitSource.h"
#include "battle/collision/status/StatusManager.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/GameMain.h"
#include "battle/player/skill/PassiveParam.h"

#include <algorithm>

namespace damage_ctrl_turn
{
// Where an ailment's number flies, so that two in one turn do not overlap.
const Vec2 Straight{0, 1};
// Both slanted directions have length 1, like Straight, and lean 30 degrees from the vertical.
const Vec2 Leftward{-0.5f, 0.8660254f};
const Vec2 Rightward{0.5f, 0.8660254f};

// Multiplies PoisonDotRate, so tuning ordinary poison changes the deadly kind too.
constexpr float DeadlyPoisonFactor = 5;
constexpr int FireIntoStrengthTurns = 2;

/// What comes back to a unit in each turn: a fixed amount and a share of its maximum.
struct Regeneration
{
    int Fixed = 0;
    int Rate = 0;

    // Tests the raw sum, without a maximum, so a true answer does not promise an amount of at
    // least 1; the callers check that again.
    bool Exists() const { return Fixed + Rate > 0; }
    int AmountOf(int64_t maximum) const
    {
        // Rate is in ten-thousandths: with Fixed at 50 and Rate at 500, a maximum of 2000 gives 50
        // + 100 = 150.
        return Fixed + engine::ToInt(static_cast<float>(maximum) * (static_cast<float>(Rate) * DamageCtrl::FRACTION));
    }
};

Regeneration RegenerationOf(Ref<UnitBase> unit, int fixedEffect, int rateEffect)
{
    const DamageCtrl::UnitRecords records = DamageCtrl::getParam(unit);
    return {records.Buff.GetValue(fixedEffect) + records.Passive.GetValue(fixedEffect),
            records.Buff.GetValue(rateEffect) + records.Passive.GetValue(rateEffect)};
}

Regeneration HpRegenerationOf(Ref<UnitBase> unit)
{
    return RegenerationOf(unit, SkillEffectID::TURN_RECOVERY_HP_PLUS, SkillEffectID::TURN_RECOVERY_HP_PER);
}

Regeneration ManaRegenerationOf(Ref<UnitBase> unit)
{
    return RegenerationOf(unit, SkillEffectID::TURN_RECOVERY_MANA_PLUS, SkillEffectID::TURN_RECOVERY_MANA_PER);
}

/// Takes a share of the current HP, but never the last point.
void DamageOverTime(Ref<CharacterBase> character, StateID::STATE ailment, float rate, const Vec2& numberDirection)
{
    DamageCtrl& hp = *character->DamageCtrl;
    const StatusPromotionData* promotion =
        GameMain::Instance()->GetStatusPromotionData(character->StatusPromotionIndex);
    // A mark raises the share in proportion: a rate of 0.1 with a DotRate of 0.5 takes 15 percent,
    // about 150 of 1000 HP. Without promotion data the rate stands.
    const float factor = promotion ? promotion->DotRate + 1 : 1;
    // At least 1, so low HP still shows a number, and the upper bound of the clamp below never
    // falls under its lower one.
    const int damage = std::max(1, engine::ToInt(rate * factor * static_cast<float>(hp.HP())));
    // Leaves one point: at 100 HP a damage of 150 takes 99, and at 1 HP nothing is taken.
    const int64_t taken = std::clamp<int64_t>(hp.HP() - 1, 0, damage);

    hp.SubHP(taken);
    // The number shown is the full damage, which can exceed what was taken; the boss total below
    // counts only the HP really lost.
    character->DamageDisp(numberDirection, damage, false, false, false);
    character->StatusManager->CalcState(ailment);
    if (const Ref<EnemyBase> enemy = character.As<EnemyBase>(); enemy && enemy->IsBoss)
        GameMain::Instance()->AddBossTotalDamage(static_cast<int>(taken));
}

void Burn(Ref<CharacterBase> character)
{
    const int strength = DamageCtrl::getParam(character).Passive.GetValue(SkillEffectID::BURNING_DAMAGE_UP_PER);
    // Without the passive, burning hurts as usual. With it, the fire is put out and turned into a
    // damage bonus, and no HP is lost.
    if (strength < 1)
    {
        // A poisoned unit's burn number leans left because the poison number leans right while the
        // unit burns.
        DamageOverTime(character, StateID::BURNING, DamageTuning().BurningDotRate,
                       character->IsPoison() ? Leftward : Straight);
        return;
    }
    character->OffBurning();
    character->BuffManager->AddBuff(nullptr, SkillEffectID::DAMAGE_UP_PER, strength, FireIntoStrengthTurns, 0,
                                    BuffData::DEC_TYPE::NONE);
}

/// Takes a share of the maximum HP, and can kill.
void SufferDeadlyPoison(Ref<CharacterBase> character)
{
    // With a PoisonDotRate of 0.05 the share is 0.25, so a maximum of 1000 loses 250 whatever HP
    // is left. There is no clamp to the last point as in DamageOverTime.
    const float share = DamageTuning().PoisonDotRate * DeadlyPoisonFactor;
    const int damage = std::max(1, engine::ToInt(static_cast<float>(character->DamageCtrl->HPMax()) * share));
    character->DamageCtrl->SubHP(damage);
    character->DamageDisp(character->IsBurning() ? Rightward : Straight, damage, false, false, false);
    character->StatusManager->CalcState(StateID::DEADLY_POISON);
}

void RegenerateHp(Ref<CharacterBase> character)
{
    const int amount = HpRegenerationOf(character).AmountOf(character->DamageCtrl->HPMax());
    if (amount < 1)
        return;
    // Looked up only for its Legendary flag, since the amount is already known. Regeneration that
    // comes from passives or the fixed effect alone passes false.
    const auto buff =
        DamageCtrl::getParam(character).Buff.GetBuff(SkillEffectID::TURN_RECOVERY_HP_PER).As<BuffDataTurnRecoveryHp>();
    character->RegenerateHP(amount, buff && buff->Legendary);
}

void RegenerateMana(Ref<CharacterBase> character)
{
    // Scales with ManaMax, by the same sum of fixed amount and share as HP.
    const int amount = ManaRegenerationOf(character).AmountOf(character->ManaMax);
    if (amount < 1)
        return;
    character->RecoveryMana(amount);
    character->RecoveryManaDisp(amount);
}
} // namespace damage_ctrl_turn

bool DamageCtrl::CheckTurnUpdateState(TurnUpdate kind) const
{
    // Kinds that change HP or mana need a living unit. The others depend on the state alone, so
    // they can still be worked off on a dead one.
    const bool isAlive = !Unit->IsDead;
    switch (kind)
    {
    case TurnUpdate::BURNING: return isAlive && Unit->IsBurning();
    case TurnUpdate::POISON: return isAlive && Unit->IsPoison();
    case TurnUpdate::KOKUEN: return isAlive && Unit->IsKokuen();
    case TurnUpdate::HOT_HP: return isAlive && damage_ctrl_turn::HpRegenerationOf(Unit).Exists();
    case TurnUpdate::HOT_MANA: return isAlive && damage_ctrl_turn::ManaRegenerationOf(Unit).Exists();
    case TurnUpdate::TRAP: return Unit->IsTrap();
    case TurnUpdate::FREEZE: return Unit->IsFreeze();
    case TurnUpdate::STUN: return Unit->IsStun();
    case TurnUpdate::BIGCHEF: return Unit->IsBigchef();
    case TurnUpdate::SPIDERWEB: return Unit->IsSpiderweb();
    case TurnUpdate::DEADLY_POISON: return isAlive && Unit->IsDeadlyPoison();
    case TurnUpdate::MAX: break;
    }
    return false;
}

bool DamageCtrl::TurnUpdateState(TurnUpdate kind)
{
    using namespace damage_ctrl_turn;
    const Ref<CharacterBase> character = Unit.As<CharacterBase>();
    // A unit that is not a character gets false for every kind, even if CheckTurnUpdateState would
    // say yes.
    if (!character || !CheckTurnUpdateState(kind))
        return false;

    switch (kind)
    {
    case TurnUpdate::BURNING: Burn(character); break;
    case TurnUpdate::POISON:
        // If Burn has just put the fire out, IsBurning should be read afresh here, so the
        // direction follows the state at this moment.
        DamageOverTime(character, StateID::POISON, DamageTuning().PoisonDotRate,
                       Unit->IsBurning() ? Rightward : Straight);
        break;
    case TurnUpdate::KOKUEN:
        DamageOverTime(character, StateID::KOKUEN, DamageTuning().KokuenDotRate,
                       Unit->IsPoison() ? Rightward : Straight);
        break;
    case TurnUpdate::HOT_HP: RegenerateHp(character); break;
    case TurnUpdate::HOT_MANA: RegenerateMana(character); break;
    case TurnUpdate::TRAP: Unit->StatusManager->CalcState(StateID::TRAP); break;
    case TurnUpdate::FREEZE: Unit->StatusManager->CalcState(StateID::FREEZE); break;
    case TurnUpdate::STUN: Unit->StatusManager->CalcState(StateID::STUN); break;
    case TurnUpdate::BIGCHEF: Unit->StatusManager->CalcState(StateID::BIGCHEF); break;
    case TurnUpdate::SPIDERWEB: Unit->StatusManager->CalcState(StateID::SPIDERWEB); break;
    case TurnUpdate::DEADLY_POISON: SufferDeadlyPoison(character); break;
    case TurnUpdate::MAX: break;
    }
    // True means that the kind was in effect, not that HP or mana changed: regeneration that comes
    // to less than 1 also ends here.
    return true;
}
