#pragma once

#include "battle/player/act/standby/PlActSkillStandbyBase.h"

/// The plain stand-by: waits for the choice and the flick, shows the skill's cut-in and launches.
class PlActSkillStandby : public PlActSkillStandbyBase
{
public:
    enum class RNO
    {
        STANDBY,
        CUT_IN,
    };

    void Init() override;
    void Move() override;
    void Final() override;

    RNO Rno = RNO::STANDBY;
    float CutInTimer = 0;

private:
    bool StepReadyTimer();
    bool StepChoice();
    void GiveUpTurnOnTimeout();
    void PrepareLaunch();
    bool StartCutIn(int skillLevel);
    void EndCutIn();
    void Launch();
};

/// The stand-by whose character is dragged along by the finger.
class PlActSkillStandbyMove : public PlActSkillStandby
{
public:
    void Init() override;
};
