#pragma once

#include "battle/character/CharacterActBase.h"

/// A boss's flinch, carried by the direction and speed of the blow.
class BossActShrink : public CharacterActBase
{
public:
    void Init() override;
    void Final() override;
};
