/*
 * Sets both flags again on each Move, not just at Init.
 */
#include "battle/collision/status/StatusTrap.h"

#include "battle/character/CharacterBase.h"

void StatusTrap::MoveTrap()
{
    Unit->InstantFlag |= CharacterBase::NO_BLOW | CharacterBase::NO_DAMAGE_SPEED;
}
