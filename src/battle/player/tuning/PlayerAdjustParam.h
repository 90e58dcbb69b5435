#pragma once

#include "battle/framework/records/AdjustParam.h"

/// The tuning of what all player characters share: attack levels, smashes, boots, markers and revival.
class PlayerAdjustParam : public AdjustParam
{
public:
    struct _FencerBraveParam
    {
        float ElementUpPer = 4;
    };

    struct _MonkBraveParam
    {
        float RecoverHpMagicRate = 0.1f;
    };

    struct _ThiefBraveParam
    {
        float DamageUpPer = 0.2f;
        float DamageUpMax = 1;
    };

    // Flick levels from which the input counts as level 2 and level 3.
    float InputLevel2 = 0.5f;
    float InputLevel3 = 0.9f;
    // Shares of the move still left below which the attack level drops.
    float InputLevel3AttackLevelLv2Border = 0.3f;
    float InputLevel3AttackLevelLv3Border = 0.8f;
    float InputLevel2AttackLevelLv2Border = 0.5f;
    float CoreHitRate = 1;
    int StageHP_Recover = 10;
    int StageHP_Recover2 = 20;
    float MarkerOffsetSmall = 1.7f;
    float MarkerOffsetLarge = 2.3f;
    float WallBlownHitAngle = 50;
    float BootsSpeed = 0;
    float BootsFriction = 0;
    float BootsTime = 0;
    // By the number of smashes that the target has already taken.
    std::array<float, 3> SmashAttackRate{1, 1.4f, 1.8f};
    std::array<float, 3> SmashHitStopTime{16, 24, 0};
    std::array<float, 3> SmashHitStopTime2nd{7, 9, 0};
    float SmashSlowRateStart = 0.3f;
    float SmashSlowRateEnd = 0.12f;
    float SmashSlowFrame = 60;
    float SmashSlowTimeout = 110;
    float SmashSlowTimeout2 = 10;
    float SmashPredictFrame = 12;
    float SmashMaxDist = 1.1f;
    float SmashStayDist = 1.6f;
    float SmashWallCheckDistance = 4;
    float SmashFaceRate = 90;
    float Smash3rdMotionSpeed = 2;
    float Alt3rdSmashHitStop = 90;
    int MultiResurrectHP_Recover = 20; ///< Per cent of the maximum HP.
    float MultiResurrectRadius = 1;
    float BootsDamageRate = 0.1f;
    _FencerBraveParam FencerBraveParam;
    _MonkBraveParam MonkBraveParam;
    _ThiefBraveParam ThiefBraveParam;
};
