/*
 * Keeps the acting unit as an EmHumanBase, so derived acts need no cast.
 */
#include "battle/enemy/human/EmHumanActThinkBase.h"

#include "battle/enemy/human/EmHumanBase.h"

void EmHumanActThinkBase::Init()
{
    CharacterActBase::Init();
    EmHuman = Unit.As<EmHumanBase>();
}

REFLECT(EmHumanActThinkBase, CharacterActBase);
