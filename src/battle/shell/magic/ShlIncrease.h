#pragma once

#include "battle/player/skill/magician/IncreaseAdjustParam.h"
#include "battle/shell/framework/ShlBase.h"

/// One of Increase's knives: it notes every character it strikes, and hands them to its cast's list as it ends.
class ShlIncrease : public ShlBase
{
public:
    void Init() override;
    void Final() override;
    bool OnAttack(HitInfo& mine, HitInfo& other) override;

    std::vector<Ref<CharacterBase>> HitUnitList; ///< In the order struck, repeats and all.
    Shared<IncreaseHitList> actincrease;         ///< The list of the cast that threw it.
};
