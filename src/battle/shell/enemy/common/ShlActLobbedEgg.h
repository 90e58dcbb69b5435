#pragma once

#include "battle/shell/framework/ShlActBase.h"

/// Lobs an egg in an arc onto its landing point, in seconds, moving the shell itself: `float0` is the flight time and
/// `float1` the fall's acceleration. The egg leaves its launch height upwards fast enough to reach the ground after the
/// flight time, and is laid exactly on its mark.
class ShlActLobbedEgg : public ShlActBase
{
public:
    enum class RNO
    {
        INIT,
        UP,
        DOWN,
    };

    RNO Rno = RNO::INIT;
    Vec3 MoveSpeedXZ;
    float MoveSpeedY = 0;
    float MoveAccY = -9.8f;
    float MoveTime = 2;
    Vec3 Speed;

protected:
    void Init() override;
    void Move() override;
};
