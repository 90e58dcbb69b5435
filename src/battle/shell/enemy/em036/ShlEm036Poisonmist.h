#pragma once

#include "battle/shell/framework/ShlBase.h"

class Em036;

/// The mist that wraps the berserk poison boss. It strikes only the players who have struck the boss.
class ShlEm036Poisonmist : public ShlBase
{
public:
    void Init() override;
    bool OnAttack(HitInfo& mine, HitInfo& other) override;

    Ref<Em036> Em;
};
