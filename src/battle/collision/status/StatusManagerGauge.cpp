/*
 * Fills and drains the gauges of the four ailments in the Gauges table, and starts or ends an
 * ailment as its gauge reaches or leaves full. A hit enters at AddState, is weighed by
 * BuildUpOfHit and culcResist, and goes through checkSetStateValue to setStateValue, which brings
 * gauge and ailment into line. CalcResist drains through setStateValue too, so a falling gauge
 * also thaws ice. SyncStateValue is a separate way in, for gauges that come from the host.
 */
#include "battle/character/HitInfo.h"
#include "battle/collision/buff/BuffParam.h"
#include "battle/collision/damage/DamageCtrlParam.h"
#include "battle/collision/damage/HitSource.h"
#include "battle/collision/status/StatusManager.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/records/BattleCommonBundle.h"
#include "battle/framework/records/UnitParam.h"
#include "battle/player/skill/PassiveParam.h"
#include "battle/player/tuning/PvPCommonParam.h"
#include "battle/stage/BattleContext.h"

#include <algorithm>

namespace status_manager_gauge
{
using FREEZE_PROGRESS = StateParam::FREEZE_PROGRESS;

/// An ailment that hits build up, with the attack value and the effects that bear on it.
struct Gauge
{
    StateID::STATE State;
    int AttackParam::* AttackValue;
    int PlusEffect;
    int RateEffect;
    int ResistEffect;
};

// AddState walks the rows in this order, so an ailment started by an earlier row can already shut
// out a later one. A new row also needs its own branch in StartThroughUnit, where the last branch
// takes whatever is left as poison.
constexpr Gauge Gauges[] = {
    {StateID::STUN, &AttackParam::StunValue, SkillEffectID::STUN_VALUE_PLUS, SkillEffectID::STUN_VALUE_PERUP,
     SkillEffectID::STUN_RESIST_PERUP},
    {StateID::BURNING, &AttackParam::BurningValue, SkillEffectID::BURNING_VALUE_PLUS,
     SkillEffectID::BURNING_VALUE_PERUP, SkillEffectID::BURNING_RESIST_PERUP},
    {StateID::FREEZE, &AttackParam::FreezeValue, SkillEffectID::FREEZE_VALUE_PLUS, SkillEffectID::FREEZE_VALUE_PERUP,
     SkillEffectID::FREEZE_RESIST_PERUP},
    {StateID::POISON, &AttackParam::PoisonValue, SkillEffectID::POISON_VALUE_PLUS, SkillEffectID::POISON_VALUE_PERUP,
     SkillEffectID::POISON_RESIST_PERUP},
};

const Gauge* GaugeOf(StateID::STATE state)
{
    const Gauge* gauge = std::ranges::find(Gauges, state, &Gauge::State);
    return gauge == std::end(Gauges) ? nullptr : gauge;
}

int Scaled(int value, float factor)
{
    return engine::ToInt(static_cast<float>(value) * factor);
}

float ShareOf(const AttackParam& attack)
{
    return static_cast<float>(attack.AttackRate) * 0.01f;
}

int EquipmentValue(const UnitParam& attacker, StateID::STATE state, const AttackParam& attack)
{
    int value = 0;
    for (const UserDataAilment& ailment : attacker.EquipStatusAilments)
    {
        if (ailment.AilmentType == state)
            value += Scaled(ailment.AilmentValue, ShareOf(attack));
    }
    return value;
}

int WithArenaRate(int value)
{
    if (!BattleContext::IsCategory(QUEST_CATEGORY::PVP))
        return value;
    return Scaled(value, GameMain::Instance()->CommonParam->PvPCommonParam->StatusAddRate);
}

/// The dead cannot be stunned, and a dead giant does not freeze.
bool StateWithDeath(StateID::STATE state, bool isBossSize)
{
    return state != StateID::STUN && !(state == StateID::FREEZE && isBossSize);
}
} // namespace status_manager_gauge

void StatusManager::AddState(const HitInfo& attackerHitInfo)
{
    using namespace status_manager_gauge;
    if (!Unit || !Unit->UnitParam || !Unit->PassiveParam || !Unit->BuffParam || !attackerHitInfo.AttackParam() ||
        Unit->CheckFlag(CharacterBase::NO_DEBUFF | CharacterBase::NO_AILMENT))
        return;
    for (const Gauge& gauge : Gauges)
    {
        if ((!Unit->IsDead || StateWithDeath(gauge.State, Unit->IsBossSize())) && CheckAddState(gauge.State))
            checkSetStateValue(gauge.State, BuildUpOfHit(gauge.State, attackerHitInfo), culcResist(gauge.State));
    }
}

// The state must have a row in Gauges. Answers gauge units before resistance: a value of 20, a
// plus of 10 at AttackRate 50 and a rate of 2000 give 20 + 5 = 25, then 25 + 5 = 30, and 3000
// after STATE_CORRECT.
int StatusManager::BuildUpOfHit(STATE state, const HitInfo& attackerHitInfo) const
{
    using namespace status_manager_gauge;
    const Gauge& gauge = *GaugeOf(state);
    const AttackParam& attack = *attackerHitInfo.AttackParam();
    int value = attack.*gauge.AttackValue;
    if (attack.IsAddWepStatusAilmentValue)
    {
        const DamageCtrl::UnitRecords attacker = DamageCtrl::getParam(attackerHitInfo.Unit);
        value += Scaled(attacker.Passive.GetValue(gauge.PlusEffect), ShareOf(attack));
        value += EquipmentValue(attacker.Param, state, attack);
        // The rate is in ten-thousandths and comes after the flat bonuses, so it raises them too.
        value += Scaled(attacker.Passive.GetValue(gauge.RateEffect) * value, STATE_FRACTION);
    }
    value *= STATE_CORRECT;

    // A hit with no unit behind it skips both factors. The promotion is that of the unit struck,
    // not of the attacker.
    if (attackerHitInfo.Unit)
    {
        const StatusPromotionData* promotion = GameMain::Instance()->GetStatusPromotionData(Unit->StatusPromotionIndex);
        value = Scaled(Scaled(value, attackerHitInfo.Unit->GetStateAttackRate()),
                       1 + (promotion ? promotion->StateRate : 0));
    }
    return WithArenaRate(value);
}

// Answers hundredths of a gauge, before resistance and arena rate. The passive plus counts whole
// and equipment comes after the rate: 20 with a plus of 10 and a rate of 2000 gives 36 before
// equipment.
int StatusManager::GetAttackStateValue(STATE state, const HitInfo& attackerHitInfo)
{
    using namespace status_manager_gauge;
    const Gauge* gauge = GaugeOf(state);
    if (!gauge || !attackerHitInfo.AttackParam())
        return 0;
    const AttackParam& attack = *attackerHitInfo.AttackParam();
    int value = attack.*gauge->AttackValue;
    if (!attack.IsAddWepStatusAilmentValue)
        return value;

    const DamageCtrl::UnitRecords attacker = DamageCtrl::getParam(attackerHitInfo.Unit);
    value += attacker.Passive.GetValue(gauge->PlusEffect);
    value += Scaled(value * attacker.Passive.GetValue(gauge->RateEffect), STATE_FRACTION);
    return value + EquipmentValue(attacker.Param, state, attack);
}

int StatusManager::culcResist(STATE state) const
{
    using namespace status_manager_gauge;
    const Gauge* gauge = GaugeOf(state);
    if (!gauge)
        return 0;
    const auto [param, passive, buff] = DamageCtrl::getParam(Unit);
    int resist =
        param.StateResist.at(state) + passive.GetValue(gauge->ResistEffect) + buff.GetValue(gauge->ResistEffect);
    // Only enemies get used to an ailment.
    if (Unit.As<EnemyBase>() && Unit->AddResist)
        resist += Unit->AddResist->Get(state);
    // The unit's rate scales the summed resistance but not the added part: a sum of 2000 at a rate
    // of 0.5, with 500 added, gives 1500.
    return Unit->GetAddStateResist(state) + Scaled(resist, Unit->GetStateResistRate());
}

void StatusManager::SetStateValue(STATE state, int value)
{
    checkSetStateValue(state, value * STATE_CORRECT, 0);
}

void StatusManager::AddStateValue_basedouble(STATE state, int value, bool isCulcResist)
{
    const int resist = isCulcResist ? culcResist(state) : 0;
    if (resist >= STATE_RATE100)
        return;
    // One unit below full keeps setStateValue from starting a blocked ailment: 9500 + 800 stops at
    // 9999.
    const int ceiling = CheckAddState(state) ? STATE_RATE100 : STATE_RATE100 - 1;
    const int increase = Resisted(status_manager_gauge::WithArenaRate(value * STATE_CORRECT), resist);
    setStateValue(state, std::min(Unit->StateParam->Get(state) + increase, ceiling));
}

// Weakens a build-up by resistance: 3000 against 2500 leaves 2250, and a negative resistance
// strengthens it. The result is never negative and never more than a full gauge.
int StatusManager::Resisted(int value, int resist)
{
    // The product is taken in 64 bits because 10000 times a value of 300000 would overflow an int.
    const auto weighted = static_cast<float>(int64_t{STATE_RATE100 - resist} * value);
    return std::clamp(engine::ToInt(STATE_FRACTION * weighted + 0.5f), 0, STATE_RATE100);
}

void StatusManager::checkSetStateValue(STATE state, int value, int resist)
{
    if (resist < STATE_RATE100)
        setStateValue(state, Unit->StateParam->Get(state) + Resisted(value, resist));
}

void StatusManager::setStateValue(STATE state, int newValue)
{
    const int gauge = std::clamp(newValue, 0, STATE_RATE100);
    SetState(state, gauge);
    if (!status_manager_gauge::GaugeOf(state))
        return;

    // Refilling the gauge of a running ailment clears its first-hit mark instead of starting and
    // counting it again.
    if (gauge == STATE_RATE100 && Has(state))
        SetFirstHit(state, false);
    else if (gauge == STATE_RATE100)
        StartThroughUnit(state);
    else if (state == STATE::FREEZE)
        SettleFreezeSteps(gauge);
    else if (Has(state))
        EndThroughUnit(state);
}

void StatusManager::StartThroughUnit(STATE state)
{
    if (state == STATE::STUN)
        Unit->OnStun(DamageTuning().StunTurn);
    else if (state == STATE::BURNING)
        Unit->OnBurning();
    else if (state == STATE::FREEZE)
        Unit->OnFreeze(DamageTuning().FreezeTurn);
    else
        Unit->OnPoison();

    // SyncStateValue does not pass here, so ailments taken over from the host are not counted.
    if (Unit.As<EnemyBase>())
        ++GameMain::Instance()->StatusAilmentCount;
}

// Expects a freeze gauge short of full: 3000 to 6999 starts the first step, 7000 to 9999 the
// second, and anything less removes all the ice.
void StatusManager::SettleFreezeSteps(int gauge)
{
    if (gauge >= STATE_RATE30)
    {
        const STATE step = gauge >= STATE_RATE70 ? STATE::FREEZE_STEP2 : STATE::FREEZE_STEP1;
        SetFirstHit(step, false);
        Start(step);
        return;
    }

    DeleteAllIce();
    // The least frost puts a fire out.
    if (gauge > 0 && (IsBurning() || IsKokuen()))
    {
        // This needs a gauge above 0, since CalcResist also settles an empty freeze gauge and
        // would otherwise put out the fire.
        Unit->OffBurning();
        Unit->OffKokuen();
        Unit->setFreezeMotionSpeed();
    }
}

void StatusManager::DeleteAllIce()
{
    DeleteStatus(STATE::FREEZE);
    DeleteStatus(STATE::FREEZE_STEP2);
    DeleteStatus(STATE::FREEZE_STEP1);
}

void StatusManager::SyncStateValue(STATE state, int newValue)
{
    // Read before SetState overwrites it, because the branches below act on the change and not on
    // the value alone.
    const int oldValue = Unit->StateParam->Get(state);
    SetState(state, newValue);
    // Apart from freezing, only crossing the full mark matters: 4000 to 9000 just stores the
    // number, 9000 to 10000 starts the ailment, and 10000 to 0 deletes it.
    const bool isFull = newValue >= STATE_RATE100;
    if (state == STATE::FREEZE)
        SyncFreeze(oldValue, newValue);
    else if (isFull == (oldValue >= STATE_RATE100))
        return;
    else if (!isFull)
        DeleteStatus(state);
    else if (state == STATE::STUN)
        Unit->OnStunSync();
    else if (state == STATE::BURNING)
        Unit->OnBurningSync();
    else if (state == STATE::POISON)
        Unit->OnPoisonSync();
}

// Acts only when the stage changes, so small updates do not start the same stage again. A jump
// over several stages goes straight to the last.
void StatusManager::SyncFreeze(int oldValue, int newValue)
{
    using status_manager_gauge::FREEZE_PROGRESS;
    const FREEZE_PROGRESS progress = StateParam::FreezeProgressOf(newValue);
    if (progress == StateParam::FreezeProgressOf(oldValue))
        return;
    switch (progress)
    {
    case FREEZE_PROGRESS::ON_FREEZE: Unit->OnFreezeSync(); break;
    case FREEZE_PROGRESS::SECOND_PHASE: OnFreezeStep2(); break;
    case FREEZE_PROGRESS::FIRST_PHASE: OnFreezeStep1(); break;
    case FREEZE_PROGRESS::NONE: DeleteAllIce(); break;
    }
}

// A running ailment keeps its full gauge; draining it here would make setStateValue end it at
// once.
void StatusManager::CalcResist()
{
    for (const status_manager_gauge::Gauge& gauge : status_manager_gauge::Gauges)
    {
        if (!Has(gauge.State))
            setStateValue(gauge.State, Unit->StateParam->Get(gauge.State) - RatesOf(gauge.State).TurnResist);
    }
}

void StatusManager::CalcAddResist()
{
    for (const status_manager_gauge::Gauge& gauge : status_manager_gauge::Gauges)
        Unit->AddResist->Sub(gauge.State, RatesOf(gauge.State).DecResist);
}

// Only stores the number; setStateValue is the one that makes the ailment follow it.
void StatusManager::SetState(STATE state, int value)
{
    if (Unit && Unit->StateParam)
        Unit->StateParam->Set(state, value);
}

void StatusManager::SetAddResist(STATE state, int value)
{
    if (Unit && Unit->AddResist)
        Unit->AddResist->Set(state, value);
}
