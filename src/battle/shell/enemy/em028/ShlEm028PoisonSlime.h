#pragma once

#include "battle/shell/framework/ShlBase.h"

class Em028;

/// The slime-birthing boss's egg: it flies to where its slime is to be born, and never strikes a slime on the way.
class ShlEm028PoisonSlime : public ShlBase
{
public:
    Ref<::Em028> Em;

    void Init() override;
    bool OnAttack(HitInfo& mine, HitInfo& other) override;
};
