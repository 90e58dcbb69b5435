#pragma once

#include "battle/shell/framework/ShlBase.h"

class CharacterBase;

/// Fox Hunt's whip: it lists every character it lashes, repeats included, for the thief's blow that follows.
class ShlFoxHuntMove : public ShlBase
{
public:
    std::vector<Ref<CharacterBase>> HitUnitList;
    bool IsHitWip = false; ///< It has caught a character.

    void Init() override;
    bool OnAttack(HitInfo& mine, HitInfo& other) override;
};

/// The heart that Fox Hunt hangs on the tip of its whip when the whip catches someone.
class ShlFoxHuntHeart : public ShlBase
{
public:
    Ref<engine::Node> wipend; ///< The whip's tip.

    void Move() override;
};
