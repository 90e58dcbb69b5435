#pragma once

#include "battle/character/CharacterActBase.h"

/// The base of the idle acts: raises "ToAttack" when the enemy's turn has come, and lets pushes move it gently.
class EmActFootworkBase : public CharacterActBase
{
public:
    /// How fast an idle enemy's displayed position follows its real one.
    static constexpr float IdleFollowSpeed = 0.1f;

    /// A play rate close to 1, so that a pack does not move in step; drawn from the unit, as its pace is a rule.
    static float DrawMotionSpeed(UnitBase& unit);

    void Init() override;
    void Move() override;
    void MoveSecond() override;
    void Final() override;

protected:
    void PlayAtOwnPace(const std::string& motion) const;

    float MotionSpeed = 1;
};
