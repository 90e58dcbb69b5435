#pragma once

#include "battle/character/act/ReactionActs.h"

/// Closes an enemy's damage reaction and puts it back into the idle motion that suits its condition.
class EmActDamageEnd : public ActDamageEnd
{
public:
    void Init() override;
    void Final() override;
    void SetMotionInDamaged() const;
};
