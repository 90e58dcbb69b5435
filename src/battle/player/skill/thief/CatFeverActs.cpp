// Cat Fever: the thief throws out the cat bumpers, whose shells do the rest.
#include "battle/character/CharacterActBase.h"

/// The throw that lets the bumpers' parent fly.
class PlActCatBumper : public CharacterActBase
{
};

REFLECT(PlActCatBumper, CharacterActBase);
