#pragma once

#include "battle/character/CharacterActBase.h"

/// Waits out the state's time-out, then shows the cut-in of character `int0` and skill `int1`.
class EmActSkillStundby : public CharacterActBase
{
public:
    void Init() override;
    void Move() override;
    void Final() override;

private:
    enum class RNO
    {
        WAIT,
        STANDBY,
        CUT_IN,
        END,
    };

    bool StartCutIn() const;
    void End();

    RNO Rno = RNO::WAIT;
    float WaitTimer = 0;
    float CutInTimer = 0;
};
