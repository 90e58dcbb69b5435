#pragma once

#include "battle/enemy/act/attack/EmActNormalAttack.h"

/// Turns a unit to face along the ground in that direction, and moves it that way. The velocity stays as it is.
void StepAlongGround(UnitBase& unit, Vec3 direction, float speedPerSecond);

/// Lunges at the target during the first frames of the attack motion, stopping once it is within reach.
class EmActStepInStrike : public EmActNormalAttack
{
public:
    void Init() override;
    void Move() override;

protected:
    bool IsStriking() const { return _IsStriking; }

private:
    static constexpr float MOVE_FRAME = 5;

    bool checkAttackDistance();

    float moveSpeed = 0;
    bool _IsFirstFrame = true;
    bool _IsStriking = false;
};

/// The same with one attack record for every type of the enemy.
class EmActUntypedStepInStrike : public EmActStepInStrike
{
public:
    bool OnAttack(HitInfo& mine, HitInfo& other) override { return CharacterActBase::OnAttack(mine, other); }
};
