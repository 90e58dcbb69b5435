#pragma once

#include "battle/enemy/act/attack/EmActSpell.h"
#include "battle/framework/UnitManager.h"

/// A spell that sends the state's first shell to each of its targets, or to the caster if it has none.
class EmActBuffBallMultiple : public EmActSpell
{
public:
    void Init() override;
    void Move() override;
    /// Adds a target, between Init and the first Move.
    void SetTargetList(Ref<UnitBase> target);

private:
    void SendBall(Ref<UnitBase> target) const;

    UnitList TargetList;
    bool _HasSent = false;
};

/// The same for the enemy's target character alone.
class EmActBuffBallSingle : public EmActBuffBallMultiple
{
public:
    void Init() override;
};
