#include "battle/character/CharacterActBase.h"

/// An enemy's first state.
class EmActInit : public CharacterActBase
{
};

/// The state from which an enemy's sub flow chooses its action.
class EmActStandby : public CharacterActBase
{
};

REFLECT(EmActInit, CharacterActBase);
REFLECT(EmActStandby, CharacterActBase);
