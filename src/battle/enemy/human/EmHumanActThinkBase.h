#pragma once

#include "battle/character/CharacterActBase.h"

class EmHumanBase;

/// The base of the human-type enemies' think acts.
class EmHumanActThinkBase : public CharacterActBase
{
public:
    void Init() override;

    Ref<EmHumanBase> EmHuman;
};
