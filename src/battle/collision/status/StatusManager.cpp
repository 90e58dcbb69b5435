/*
 * Starts, counts down and ends a character's ailments, and settles which of them can exist
 * together. A start goes through StartGauged or StartFor to Start, where UpdateState ends what the
 * new ailment displaces before CreateStatus builds it. CalcState counts turns and ends an ailment
 * through the unit's own Off methods. StatusList holds what is active now, while turn counts,
 * gauges and added resistance are kept apart from it. Callers ask CheckAddState before starting,
 * because Start itself does not refuse a protected case.
 */
#include "battle/collision/status/StatusManager.h"

#include "battle/character/CharacterBase.h"
#include "battle/collision/damage/DamageCtrlParam.h"
#include "battle/collision/damage/HitSource.h"
#include "battle/collision/status/StateSetup.h"
#include "battle/collision/status/StatusBigchef.h"
#include "battle/collision/status/StatusBurning.h"
#include "battle/collision/status/StatusFreeze.h"
#include "battle/collision/status/StatusPoison.h"
#include "battle/collision/status/StatusSpiderweb.h"
#include "battle/collision/status/StatusStun.h"
#include "battle/collision/status/StatusTrap.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/records/BattleCommonBundle.h"

#include <algorithm>

REFLECT(StatusManager, engine::Component);

namespace status_manager
{
/// What an ailment that starts has to do with another one.
enum Relation
{
    NONE,
    FINISH,  ///< It ends the other.
    PROTECT, ///< The other shuts it out.
    EFCFIN   ///< It takes the other's place and leaves the gauge as it is.
};

constexpr Relation _ = NONE;
constexpr Relation F = FINISH;
constexpr Relation P = PROTECT;
constexpr Relation E = EFCFIN;

// clang-format off
/// Row: the ailment that starts. Column: the other, in the same order.
constexpr Relation StateUpdateInfo[StateID::MAX][StateID::MAX] = {
    {_, _, _, _, _, _, _, _, _, _, _, _}, // NONE
    {_, _, _, F, _, _, _, _, P, _, _, _}, // STUN
    {_, _, _, F, _, F, F, _, P, F, _, F}, // BURNING
    {_, _, F, _, _, E, E, F, P, F, _, F}, // FREEZE
    {_, _, _, _, _, _, _, _, P, _, P, _}, // POISON
    {_, _, F, E, _, _, E, _, P, _, _, F}, // FREEZE_STEP1
    {_, _, F, E, _, E, _, _, P, _, _, F}, // FREEZE_STEP2
    {_, _, _, F, _, _, _, _, _, _, _, _}, // TRAP
    {_, F, F, F, F, F, F, _, _, _, _, F}, // BIGCHEF
    {_, _, F, F, _, _, _, _, P, _, _, F}, // SPIDERWEB
    {_, _, _, _, F, _, _, _, _, _, _, _}, // DEADLY_POISON
    {_, _, F, F, _, F, F, _, P, F, _, _}, // KOKUEN
};
// clang-format on

constexpr StateID::STATE EndingOrder[] = {StateID::STUN,         StateID::BURNING,      StateID::FREEZE,
                                          StateID::POISON,       StateID::KOKUEN,       StateID::FREEZE_STEP1,
                                          StateID::FREEZE_STEP2, StateID::TRAP,         StateID::BIGCHEF,
                                          StateID::SPIDERWEB,    StateID::DEADLY_POISON};

// NONE and MAX give null, so CreateStatus must not be called with them.
Shared<StatusBase> NewStatus(StateID::STATE state)
{
    switch (state)
    {
    case StateID::STUN: return New<StatusStun>();
    case StateID::BURNING: return New<StatusBurning>();
    case StateID::FREEZE: return New<StatusFreeze>();
    case StateID::POISON: return New<StatusPoison>();
    case StateID::FREEZE_STEP1: return New<StatusFreezeStep1>();
    case StateID::FREEZE_STEP2: return New<StatusFreezeStep2>();
    case StateID::TRAP: return New<StatusTrap>();
    case StateID::BIGCHEF: return New<StatusBigchef>();
    case StateID::SPIDERWEB: return New<StatusSpiderweb>();
    case StateID::DEADLY_POISON: return New<StatusDeadlyPoison>();
    case StateID::KOKUEN: return New<StatusKokuen>();
    default: return nullptr;
    }
}
} // namespace status_manager

void StatusManager::Init()
{
    if (Unit && Unit->StateParam)
        Unit->StateParam->Init();
    StateTurn.fill(0);
    // The objects are dropped without their Final step.
    StatusList.clear();

    const Ref<GameMain> game = GameMain::Instance();
    // Without a setup the rates keep the values they had.
    if (!game || !game->CommonParam || !game->CommonParam->StateSetup)
        return;
    const StateSetup& setup = *game->CommonParam->StateSetup;
    const auto scaled = [](int turn, int add, int dec) {
        // The setup counts in hundredths of a gauge; STATE_CORRECT turns them into the gauge's own
        // units.
        return GaugeRates{turn * STATE_CORRECT, add * STATE_CORRECT, dec * STATE_CORRECT};
    };
    _Rates[STATE::STUN] = scaled(setup.TurnResistStun, setup.AddResistStun, setup.DecResistStun);
    _Rates[STATE::BURNING] = scaled(setup.TurnResistBurning, setup.AddResistBurning, setup.DecResistBurning);
    _Rates[STATE::FREEZE] = scaled(setup.TurnResistFreeze, setup.AddResistFreeze, setup.DecResistFreeze);
    _Rates[STATE::POISON] = scaled(setup.TurnResistPoison, setup.AddResistPoison, setup.DecResistPoison);
}

void StatusManager::ForEachStatus(void (StatusBase::*step)())
{
    // By index, and holding each: a step may start or end ailments.
    for (size_t i = 0; i < StatusList.size(); ++i)
    {
        const Shared<StatusBase> status = StatusList[i];
        (*status.*step)();
    }
}

bool StatusManager::Has(STATE state) const
{
    return std::ranges::any_of(StatusList,
                               [state](const Shared<StatusBase>& status) { return status->State == state; });
}

Shared<StatusBase> StatusManager::GetStatus(STATE state) const
{
    for (const Shared<StatusBase>& status : StatusList)
    {
        if (status->State == state)
            return status;
    }
    return nullptr;
}

int StatusManager::GetElapsedTurn(STATE state) const
{
    const Shared<StatusBase> status = GetStatus(state);
    return status ? status->ElapsedTurn : 0;
}

StateParam::FREEZE_PROGRESS StatusManager::getFreezeProgress() const
{
    // The ailment itself outranks the gauge, whatever the gauge reads.
    if (IsFreeze())
        return StateParam::FREEZE_PROGRESS::ON_FREEZE;
    return Unit && Unit->StateParam ? Unit->StateParam->getFreezeProgress() : StateParam::FREEZE_PROGRESS::NONE;
}

int StatusManager::GetStateTurn(STATE state) const
{
    return state < STATE::MAX ? StateTurn.at(state) : 0;
}

void StatusManager::SetStateTurn(STATE state, int turn)
{
    StateTurn.at(state) = turn;
}

void StatusManager::SetBurningTurn()
{
    SetStateTurn(STATE::BURNING, DamageTuning().BurningTurn);
}

bool StatusManager::DecStateTurn(STATE state)
{
    int& turns = StateTurn.at(state);
    // True just on the call that takes 1 to 0. From 2 the answers are false, then true, then false
    // for as long as the count stays 0.
    return turns >= 1 && --turns == 0;
}

void StatusManager::CalcState(STATE state)
{
    if (!Unit || !Unit->StateParam)
        return;
    // These two ignore their turn count and end at the first call that finds them.
    const bool lastsOneTurn = state == STATE::TRAP || state == STATE::BIGCHEF;
    if (lastsOneTurn ? Has(state) : DecStateTurn(state))
        EndThroughUnit(state);
}

bool StatusManager::CheckAddState(STATE newState) const
{
    using namespace status_manager;
    return std::ranges::none_of(StatusList, [newState](const Shared<StatusBase>& status) {
        // The row is the newcomer and the column is an ailment already there: BIGCHEF shuts out
        // STUN, and DEADLY_POISON shuts out POISON.
        return StateUpdateInfo[newState][status->State] == PROTECT;
    });
}

void StatusManager::UpdateState(STATE newState)
{
    using namespace status_manager;
    // Goes through a fixed order instead of StatusList, which the endings change. It does not ask
    // whether the other ailment is present, so the unit's Off methods must cope with one that is
    // not. No ailment ends itself here, as the table's diagonal is empty.
    for (const STATE other : EndingOrder)
    {
        if (StateUpdateInfo[newState][other] == FINISH)
            EndThroughUnit(other);
        else if (StateUpdateInfo[newState][other] == EFCFIN)
            DeleteStatus(other);
    }
}

void StatusManager::EndThroughUnit(STATE state)
{
    switch (state)
    {
    case STATE::STUN: Unit->OffStun(); break;
    case STATE::BURNING: Unit->OffBurning(); break;
    case STATE::FREEZE: Unit->OffFreeze(); break;
    case STATE::POISON: Unit->OffPoison(); break;
    case STATE::TRAP: Unit->OffTrap(); break;
    case STATE::BIGCHEF: Unit->OffBigchef(); break;
    case STATE::SPIDERWEB: Unit->OffSpiderweb(); break;
    case STATE::DEADLY_POISON: Unit->OffDeadlyPoison(); break;
    case STATE::KOKUEN: Unit->OffKokuen(); break;
    // The frost stages come here: they are removed without touching a gauge or a turn count.
    default: DeleteStatus(state); break;
    }
}

void StatusManager::CreateStatus(STATE state)
{
    if (Has(state))
        return;
    const Shared<StatusBase> status = status_manager::NewStatus(state);
    // Unit and State must be set before Init, which may already show effects on the unit.
    status->Unit = Unit;
    status->State = state;
    status->Init();
    // Added after Init, so during Init the manager does not yet report this ailment.
    StatusList.push_back(status);
}

void StatusManager::DeleteStatus(STATE state)
{
    // It leaves the list first, so that its ending sees the character cured.
    if (const Shared<StatusBase> status = GetStatus(state))
    {
        // The local handle keeps the object alive for Final after the list has let go of it.
        std::erase(StatusList, status);
        status->Final();
    }
}

void StatusManager::SetFirstHit(STATE state, bool value)
{
    if (const Shared<StatusBase> status = GetStatus(state))
        status->IsFirstHit = value;
}

void StatusManager::StatusResetVfx(STATE shape)
{
    // ResetVfx must not start or end ailments, since that would change the list during this loop.
    for (const Shared<StatusBase>& status : StatusList)
        status->ResetVfx(shape);
}

void StatusManager::Start(STATE state)
{
    if (Has(state))
        return;
    // Displaced ailments end before the new one exists, so their closing steps cannot undo its
    // look.
    UpdateState(state);
    CreateStatus(state);
}

void StatusManager::StartFor(STATE state, int turnCount)
{
    // Hitting again does not extend an ailment: with 1 turn left, a new call for 3 leaves it at 1.
    if (!Has(state))
        SetStateTurn(state, turnCount);
    Start(state);
}

void StatusManager::StartGauged(STATE state, int turnCount)
{
    // Has must be asked before StartFor, which would make it true. Resistance therefore grows once
    // per outbreak: at 30 hundredths each for stun, two outbreaks add 60, less what is lost
    // between them.
    if (!Has(state) && Unit->AddResist)
        Unit->AddResist->Add(state, RatesOf(state).AddResist);
    StartFor(state, turnCount);
}

void StatusManager::EndCounted(STATE state)
{
    // The count goes to zero before the closing step runs, so that step sees no turns left.
    SetStateTurn(state, 0);
    DeleteStatus(state);
}

void StatusManager::EndGauged(STATE state)
{
    // Added resistance is left alone here; the Clear methods reset that as well.
    SetState(state, 0);
    EndCounted(state);
}

void StatusManager::OnStun(int turnCount)
{
    StartGauged(STATE::STUN, turnCount);
}

void StatusManager::ClearStun()
{
    OffStun();
    SetAddResist(STATE::STUN, 0);
}

void StatusManager::OnBurning()
{
    StartGauged(STATE::BURNING, DamageTuning().BurningTurn);
}

void StatusManager::ClearBurning()
{
    OffBurning();
    SetAddResist(STATE::BURNING, 0);
}

void StatusManager::OnFreeze(int turnCount)
{
    StartGauged(STATE::FREEZE, turnCount);
}

void StatusManager::OffFreeze()
{
    // Frost is a separate ailment from the ice, so ending FREEZE alone would leave it on the
    // character.
    DeleteStatus(STATE::FREEZE_STEP1);
    DeleteStatus(STATE::FREEZE_STEP2);
    EndGauged(STATE::FREEZE);
}

void StatusManager::ClearFreeze()
{
    OffFreeze();
    SetAddResist(STATE::FREEZE, 0);
}

void StatusManager::OnPoison()
{
    StartGauged(STATE::POISON, DamageTuning().PoisonTurn);
}

void StatusManager::ClearPoison()
{
    OffPoison();
    SetAddResist(STATE::POISON, 0);
}

void StatusManager::OnDeadlyPoison()
{
    // StartFor rather than StartGauged, so no resistance is gained. Ordinary poison is ended on
    // the way in.
    StartFor(STATE::DEADLY_POISON, DamageTuning().PoisonTurn);
}

void StatusManager::DownDeadlyPoison()
{
    if (!IsDeadlyPoison())
        return;
    // Read before the ending, because a counted ailment loses its turns when it ends. With 2 turns
    // left, ordinary poison follows for 2 turns rather than the full PoisonTurn.
    const int turnsLeft = GetStateTurn(STATE::DEADLY_POISON);
    // Must come before the new start: the table does not let POISON end DEADLY_POISON, so both
    // would stay.
    OffDeadlyPoison();
    StartFor(STATE::POISON, turnsLeft);
}

void StatusManager::OnKokuen()
{
    // Burning and KOKUEN each end the other, so whichever starts last remains. No resistance is
    // gained here.
    StartFor(STATE::KOKUEN, DamageTuning().KokuenTurn);
}
