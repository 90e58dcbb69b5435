#pragma once

#include "battle/character/CharacterActBase.h"

/// The base of the bosses' think acts.
class EmActThink : public CharacterActBase
{
};
