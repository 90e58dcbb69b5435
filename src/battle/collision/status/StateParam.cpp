/*
 * Keeps one number for each ailment that builds up, and reads the freeze gauge as a stage of
 * freezing. Add and Sub go through Get and Set, so ailments without a gauge read as 0 and ignore
 * writes.
 */
#include "battle/collision/status/StateParam.h"

#include "battle/collision/status/StateSetup.h"
#include "battle/collision/status/StatusManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

REFLECT(StateSetup, engine::Asset,
        FIELDS(TurnResistStun, TurnResistBurning, TurnResistFreeze, TurnResistPoison, AddResistStun, AddResistBurning,
               AddResistFreeze, AddResistPoison, DecResistStun, DecResistBurning, DecResistFreeze, DecResistPoison,
               DecRecoverHpRatioPoison));

int StateParam::Get(StateID::STATE state) const
{
    return state < StateID::RESIST_MAX ? State.at(state) : 0;
}

void StateParam::Set(StateID::STATE state, int value)
{
    // The values travel between devices in 16 bits.
    if (state < StateID::RESIST_MAX)
        State.at(state) = std::min<int>(value, std::numeric_limits<int16_t>::max());
}

void StateParam::Add(StateID::STATE state, int value)
{
    // The upper cap comes from Set: 32000 plus 1000 is stored as 32767.
    Set(state, Get(state) + value);
}

void StateParam::Sub(StateID::STATE state, int value)
{
    // The floor is here, not in Set: taking 50 from 30 leaves 0.
    Set(state, std::max(Get(state) - value, 0));
}

StateParam::FREEZE_PROGRESS StateParam::FreezeProgressOf(int gauge)
{
    // Tested from the highest threshold down, each one inclusive, so a gauge exactly at
    // STATE_RATE70 is already SECOND_PHASE.
    if (gauge >= StatusManager::STATE_RATE100)
        return FREEZE_PROGRESS::ON_FREEZE;
    if (gauge >= StatusManager::STATE_RATE70)
        return FREEZE_PROGRESS::SECOND_PHASE;
    return gauge >= StatusManager::STATE_RATE30 ? FREEZE_PROGRESS::FIRST_PHASE : FREEZE_PROGRESS::NONE;
}
