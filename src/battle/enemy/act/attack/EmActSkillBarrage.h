#pragma once

#include "battle/character/CharacterActBase.h"

/// Fires the state's first shell every `float1` seconds for `float0` seconds, swinging `int0` times through `int1`
/// degrees about the direction `int2`.
class EmActSkillBarrage : public CharacterActBase
{
public:
    void Init() override;
    void Move() override;

protected:
    enum class RNO
    {
        INIT,
        MOVE,
        END,
    };

    RNO Rno = RNO::INIT;
    float TimeoutTime = 0;
    float ShlIntervalTime = 0;
    float AngleOfs = 0;
    float MoveTimes = 0;
    float MoveAngle = 0;
    float timeout = 0;
    float reloadTimer = 0;

private:
    void Fire() const;
};
