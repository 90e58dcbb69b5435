#pragma once

#include "battle/character/act/TurnActs.h"

/// Ends if a melee fighter stands within the state's move distance, and aborts otherwise.
class EmActCheckMeleeAttacker : public ActThink
{
public:
    void Init() override;
    void Move() override;

private:
    bool _IsFirstFrame = true;
};
