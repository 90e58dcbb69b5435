#pragma once

#include "battle/shell/framework/ShlBase.h"

class CharacterBase;

/// The aura at the end of Lunatic Thrust: it remembers every character that it touches, for its wait to taunt them.
class ShlLunaticThrustAura : public ShlBase
{
public:
    std::vector<Ref<CharacterBase>> HitList;

    void Init() override;
    bool OnAttack(HitInfo& mine, HitInfo& other) override;
};
