#pragma once

#include "battle/enemy/act/attack/EmActNormalAttack.h"

/// Charges along the planned route and then straight on, for the state's attack range or until it is stuck.
class EmActRouteCharge : public EmActNormalAttack
{
public:
    void Init() override;
    void Move() override;
    bool OnAttack(HitInfo& mine, HitInfo& other) override;

private:
    enum class RNO
    {
        INIT,
        MOVE,
        END,
    };

    void Charge();

    RNO Rno = RNO::INIT;
    float moveSpeed = 0;
    float moveTotal = 0;
    Vec3 beforePos;
    int adjustcount = 0; ///< Frames in a row without progress.
};
