/*
 * Gives the four ailments that have a gauge a name and a colour; the other states get an empty
 * name and white.
 */
#include "masterdata/enums/StateID.h"

std::string StateID::GetString(STATE state)
{
    switch (state)
    {
    case STATE::STUN: return "気絶";
    case STATE::BURNING: return "燃焼";
    case STATE::FREEZE: return "凍結";
    case STATE::POISON: return "毒";
    default: return "";
    }
}

engine::Color StateID::GetColor(STATE state)
{
    switch (state)
    {
    case STATE::STUN: return {1.0f, 1.0f, 0.0f, 1.0f};
    case STATE::BURNING: return {1.0f, 0.5f, 0.0f, 1.0f};
    case STATE::FREEZE: return {0.0f, 1.0f, 1.0f, 1.0f};
    case STATE::POISON: return {0.0f, 0.8f, 0.0f, 1.0f};
    default: return {1.0f, 1.0f, 1.0f, 1.0f};
    }
}

// RESIST_MAX is left out because it is a bound, not an ailment, and shares the value 5 with
// FREEZE_STEP1.
REFLECT_ENUM(StateID::STATE, NONE, STUN, BURNING, FREEZE, POISON, FREEZE_STEP1, FREEZE_STEP2, TRAP, BIGCHEF, SPIDERWEB,
             DEADLY_POISON, KOKUEN, MAX);
