/*
 * Names the weapon joint of a hand; any value but LEFT gives the right one.
 */
#include "core/WhichHand.h"

#include "core/Core.h"

REFLECT_ENUM(WhichHand, RIGHT, LEFT);

const char* WhichHandExt::GetTransName(WhichHand hand)
{
    return hand == WhichHand::LEFT ? "L_Weapon" : "R_Weapon";
}
